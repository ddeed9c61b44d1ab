#include "BlockListEdits.h"

#include "Screens/Templates/DocBlockCatalog.h"

#include <QRegularExpression>

namespace Keldora::Templates::BlockListEdits {

std::optional<qsizetype> indexOf(const Blocks &blocks, const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    for (qsizetype index = 0; index < blocks.size(); ++index) {
        if (blockId(blocks.at(index)) == *id)
            return index;
    }
    return std::nullopt;
}

QString insert(Blocks &blocks, const std::optional<QString> &selected, Block block)
{
    const QString id = blockId(block);
    const std::optional<qsizetype> at = indexOf(blocks, selected);
    blocks.insert(at ? *at + 1 : blocks.size(), std::move(block));
    return id;
}

bool move(Blocks &blocks, qsizetype index, int delta)
{
    const qsizetype target = index + delta;
    if (index < 0 || index >= blocks.size() || target < 0 || target >= blocks.size())
        return false;
    blocks.swapItemsAt(index, target);
    return true;
}

QString duplicate(Blocks &blocks, qsizetype index)
{
    Block copy = DocBlockCatalog::clone(blocks.at(index));
    const QString id = blockId(copy);
    blocks.insert(index + 1, std::move(copy));
    return id;
}

bool drop(Blocks &blocks, const QString &payload, qsizetype target)
{
    static const QRegularExpression form(QStringLiteral("^doc:([0-9]+)$"));
    const auto match = form.match(payload);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qsizetype source = match.captured(1).toLongLong(&ok);
    if (!ok || source >= blocks.size() || target < 0 || target >= blocks.size() || source == target)
        return false;
    blocks.move(source, target);
    return true;
}

std::optional<QString> appendPreset(Blocks &blocks, const Blocks &preset)
{
    std::optional<QString> first;
    for (const Block &block : preset) {
        Block copy = DocBlockCatalog::clone(block);
        if (!first)
            first = blockId(copy);
        blocks.append(std::move(copy));
    }
    return first;
}

QString dragPayload(qsizetype index)
{
    return QStringLiteral("doc:") + QString::number(index);
}

} // namespace Keldora::Templates::BlockListEdits
