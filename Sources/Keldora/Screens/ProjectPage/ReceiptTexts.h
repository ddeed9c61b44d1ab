#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Components::Schemas {
struct Invoice;
}

namespace Keldora {

// How the receipts tab shows one offer or invoice of a project.
struct ReceiptTexts {
    // "Angebot", "Rechnung", "Anzahlungsrechnung" ..., a space and the number or "(Entwurf)".
    QString title;
    // "fällig 5.3.2025" or "überfällig seit 5.3.2025", and for an offer "gültig bis …", joined by " · ".
    QString caption;
    bool overdue = false;
    // "bezahlt 150,00 €" while part of it is paid.
    std::optional<QString> paid;
    QString amount;
    QString status; // "Entwurf", "Bezahlt" ...
    bool paidInFull = false;
    QString statusHelp; // "Status", or "Status – Zahlung überfällig"

    // `now` decides what is overdue: an invoice that is neither paid nor cancelled, once its due day
    // has ended.
    static ReceiptTexts of(const Components::Schemas::Invoice &invoice, const QDateTime &now);
};

// Whether a due date has passed: only after the end of the due day, in local time. The due date is a
// date without a time (midnight UTC of its day), so it names the same day in every zone.
bool isPastDueDay(const QDateTime &due, const QDateTime &now);

} // namespace Keldora
