#include "IdPicker.h"

#include "KeldoraKit/Meta.h"

#include <QComboBox>

#include <algorithm>

namespace Keldora::IdPicker {

QComboBox *make(const QString &none, const QList<Entry> &entries, QWidget *parent)
{
    auto *picker = new QComboBox(parent);
    picker->addItem(none);
    for (const Entry &entry : entries)
        picker->addItem(entry.text, entry.id);
    return picker;
}

std::optional<qint64> chosen(const QComboBox &picker)
{
    const QVariant id = picker.currentData();
    return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
}

void choose(QComboBox &picker, std::optional<qint64> id)
{
    picker.setCurrentIndex(id ? std::max(0, picker.findData(*id)) : 0);
}

void keep(QComboBox &picker, std::optional<qint64> id, const QString &unlisted)
{
    if (id && picker.findData(*id) < 0)
        picker.addItem(unlisted, *id);
    choose(picker, id);
}

QComboBox *assignee(const std::optional<KeldoraKit::Meta> &meta, QWidget *parent)
{
    if (!meta || meta->members.size() < 2)
        return nullptr;
    QList<Entry> members;
    for (const auto &member : meta->members)
        members.append({member.id, member.name});
    return make(QStringLiteral("Niemand"), members, parent);
}

} // namespace Keldora::IdPicker
