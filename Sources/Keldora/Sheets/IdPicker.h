#pragma once

#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QWidget;

namespace KeldoraKit {
struct Meta;
}

// Pickers whose entries stand for a record's id, the first entry for none.
namespace Keldora::IdPicker {

struct Entry {
    qint64 id{};
    QString text;
    friend bool operator==(const Entry &, const Entry &) = default;
};

// A picker offering `none` first, then the entries in their order.
QComboBox *make(const QString &none, const QList<Entry> &entries, QWidget *parent);
std::optional<qint64> chosen(const QComboBox &picker);
// Selects the entry of `id`; an id the picker does not offer selects none.
void choose(QComboBox &picker, std::optional<qint64> id);
// Selects the entry of `id`; an id the picker does not offer (a record missing from the list, a member
// who left) gets an entry of its own named `unlisted`, so that it stays unless another is picked.
void keep(QComboBox &picker, std::optional<qint64> id, const QString &unlisted);

// Offers `entries` from now on, after the first entry: a choice still offered stays, one no longer
// offered (a record another client deleted) falls to none; an entry `keep` made for an unlisted id
// stays. A picker that offers these entries already is left as it is, an open list with it; an open
// list that changes keeps its highlight on the record it was on.
void follow(QComboBox &picker, const QList<Entry> &entries);

// "Zuständig": "Niemand", then the workspace's members; none (no picker) unless the metadata is
// loaded and lists at least two members.
QComboBox *assignee(const std::optional<KeldoraKit::Meta> &meta, QWidget *parent);

} // namespace Keldora::IdPicker
