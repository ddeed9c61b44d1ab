#include "NewsBlock.h"

namespace KeldoraKit {

StyledText::StyledText(QString plain)
{
    append({std::move(plain), {}, std::nullopt});
}

QString StyledText::plainText() const
{
    QString text;
    for (const StyledRun &run : m_runs)
        text += run.text;
    return text;
}

std::optional<QChar> StyledText::lastCharacter() const
{
    if (m_runs.isEmpty())
        return std::nullopt;
    return m_runs.last().text.back();
}

void StyledText::append(StyledRun run)
{
    if (run.text.isEmpty())
        return;
    if (!m_runs.isEmpty() && m_runs.last().sameStyle(run))
        m_runs.last().text += run.text;
    else
        m_runs.append(std::move(run));
}

void StyledText::removeFirst(qsizetype count)
{
    while (count > 0 && !m_runs.isEmpty()) {
        QString &text = m_runs.first().text;
        const qsizetype taken = std::min(count, text.size());
        text.remove(0, taken);
        count -= taken;
        if (text.isEmpty())
            m_runs.removeFirst();
    }
}

void StyledText::trim(QStringView characters)
{
    while (!m_runs.isEmpty()) {
        QString &text = m_runs.first().text;
        qsizetype start = 0;
        while (start < text.size() && characters.contains(text.at(start)))
            ++start;
        text.remove(0, start);
        if (!text.isEmpty())
            break;
        m_runs.removeFirst();
    }
    while (!m_runs.isEmpty()) {
        QString &text = m_runs.last().text;
        qsizetype end = text.size();
        while (end > 0 && characters.contains(text.at(end - 1)))
            --end;
        text.truncate(end);
        if (!text.isEmpty())
            break;
        m_runs.removeLast();
    }
}

} // namespace KeldoraKit
