#include "AcceptHeader.h"

namespace KeldoraAPI {

namespace {
const QString jsonMediaType = QStringLiteral("application/json");
}

AcceptableContentType AcceptableContentType::fromRawValue(const QString &text)
{
    return text.toLower() == jsonMediaType ? json() : other(text);
}

QString AcceptableContentType::rawValue() const
{
    return m_other ? *m_other : jsonMediaType;
}

QString AcceptHeaderEntry::headerText() const
{
    if (quality == 1000)
        return contentType.rawValue();
    return QStringLiteral("%1; q=%2.%3")
        .arg(contentType.rawValue())
        .arg(quality / 1000)
        .arg(quality % 1000, 3, 10, QLatin1Char('0'));
}

QList<AcceptHeaderEntry> defaultAcceptList()
{
    QList<AcceptHeaderEntry> entries;
    for (const AcceptableContentType &type : AcceptableContentType::allCases())
        entries.append({type, 1000});
    return entries;
}

QString acceptHeaderValue(const QList<AcceptHeaderEntry> &entries)
{
    QStringList texts;
    for (const AcceptHeaderEntry &entry : entries)
        texts.append(entry.headerText());
    return texts.join(QStringLiteral(", "));
}

} // namespace KeldoraAPI
