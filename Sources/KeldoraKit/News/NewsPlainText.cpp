#include "NewsContent.h"

namespace KeldoraKit::NewsContent {

QList<NewsBlock> plain(const QString &text)
{
    QList<NewsBlock> blocks;
    QStringList buffer;
    const auto flush = [&] {
        const QString paragraph = buffer.join(u'\n').trimmed();
        if (!paragraph.isEmpty())
            blocks.append(NewsBlock::paragraph(StyledText(paragraph)));
        buffer.clear();
    };
    for (const QString &paragraph : text.split(QStringLiteral("\n\n"))) {
        for (const QString &line : paragraph.split(u'\n')) {
            const QStringList parts = line.split(QStringLiteral("• "));
            if (parts.size() < 2) {
                buffer.append(line);
                continue;
            }
            buffer.append(parts.first());
            flush();
            for (qsizetype i = 1; i < parts.size(); ++i) {
                const QString item = parts.at(i).trimmed();
                if (!item.isEmpty())
                    blocks.append(NewsBlock::bullet(StyledText(item)));
            }
        }
        flush();
    }
    return blocks;
}

} // namespace KeldoraKit::NewsContent
