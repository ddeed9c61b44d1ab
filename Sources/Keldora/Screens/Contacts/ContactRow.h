#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Keldora {

// One contact as the contact list shows it.
struct ContactRow {
    qint64 id = 0;
    QString name;
    std::optional<QString> partnerName;
    std::optional<QString> email;
    std::optional<QString> phone;
    QStringList tags;
    qint64 projectCount = 0;

    // The name, with " & " and the partner's name when one is given (an empty one still adds " & ").
    QString displayName() const;
    QString tagText() const { return tags.join(QStringLiteral(", ")); }
};

enum class ContactColumn { name, email, phone, tags, projects };
inline constexpr int contactColumnCount = 5;

struct ContactSortKey {
    ContactColumn column;
    Qt::SortOrder order;
    friend bool operator==(const ContactSortKey &, const ContactSortKey &) = default;
};

// Only the name and the number of projects sort.
bool isSortable(ContactColumn column);

// The positions of `rows` in the order of `keys`: names in the German collation (case-insensitive,
// digit runs by value), project counts by number; rows equal under every key keep their order.
QList<qsizetype> sortedPositions(const QList<ContactRow> &rows, const QList<ContactSortKey> &keys);

// `keys` after a click on the header of `column`: that key becomes the first, or turns its direction
// when it is first already. Other columns leave the keys as they are.
QList<ContactSortKey> sortedBy(QList<ContactSortKey> keys, ContactColumn column);

} // namespace Keldora
