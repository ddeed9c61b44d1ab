#include "IdPicker.h"

#include "UI/SmallViews.h"

#include "KeldoraKit/Meta.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace Keldora::IdPicker {

namespace {

// Marks the entry that `keep` made for an id the list does not hold.
constexpr int unlistedRole = Qt::UserRole + 1;

} // namespace

QComboBox *make(const QString &none, const QList<Entry> &entries, QWidget *parent)
{
    auto *picker = new QComboBox(parent);
    picker->addItem(none);
    for (const Entry &entry : entries)
        picker->addItem(entry.text, entry.id);
    // Records' names from outside: a long one never widens the sheet past its labels.
    UI::fitEntriesFromOutside(*picker);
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
    if (id && picker.findData(*id) < 0) {
        picker.addItem(unlisted, *id);
        picker.setItemData(picker.count() - 1, true, unlistedRole);
    }
    choose(picker, id);
}

void follow(QComboBox &picker, const QList<Entry> &entries)
{
    QList<Entry> offered;
    std::optional<Entry> unlisted;
    for (int index = 1; index < picker.count(); ++index) {
        const Entry entry{picker.itemData(index).toLongLong(), picker.itemText(index)};
        if (picker.itemData(index, unlistedRole).toBool())
            unlisted = entry;
        else
            offered.append(entry);
    }
    if (offered == entries)
        return;
    const std::optional<qint64> was = chosen(picker);
    // An open list keeps its highlight on the record it was on, wherever that now lies.
    QAbstractItemView *list = picker.view();
    const bool open = list && list->isVisible();
    const QVariant highlighted = open ? list->currentIndex().data(Qt::UserRole) : QVariant();
    while (picker.count() > 1)
        picker.removeItem(picker.count() - 1);
    for (const Entry &entry : entries)
        picker.addItem(entry.text, entry.id);
    if (unlisted && picker.findData(unlisted->id) < 0) {
        picker.addItem(unlisted->text, unlisted->id);
        picker.setItemData(picker.count() - 1, true, unlistedRole);
    }
    choose(picker, was);
    if (open) {
        const int row = highlighted.isValid() ? std::max(0, picker.findData(highlighted)) : 0;
        list->setCurrentIndex(picker.model()->index(row, picker.modelColumn()));
    }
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
