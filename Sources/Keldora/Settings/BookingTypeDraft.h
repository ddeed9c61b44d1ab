#pragma once

#include "Settings/BookingFields.h"

#include "KeldoraAPI/Operations/BookingTypes/BookingTypesSave.h"

#include <QColor>
#include <QString>

#include <optional>

namespace Components::Schemas {
struct BookingType;
}

namespace Keldora {

// A booking type as its sheet edits it: the three durations as typed, read only when saving.
struct BookingTypeDraft {
    using Body = Operations::BookingTypesSave::InputBody::JsonPayload;

    std::optional<qint64> id; // none: a new booking type
    QString name;
    QString slug;
    QString description;
    QString duration = QStringLiteral("60");
    QString before = QStringLiteral("0");
    QString after = QStringLiteral("0");
    QString location;
    QString meetingUrl;
    QString conferencing = QStringLiteral("none");
    QColor color;
    bool createsProject = false;
    QList<BookingField> fields;

    static BookingTypeDraft from(const Components::Schemas::BookingType &type);
    // A name besides spaces and tabs.
    bool canSave() const;
    // What "bookingTypes.save" is sent: the duration 60 when left empty and at least 5, buffers 0
    // when left empty and never negative (a text that is no whole number fails with a German
    // message), empty optional texts left out, the slug always sent.
    Body body() const;
};

} // namespace Keldora
