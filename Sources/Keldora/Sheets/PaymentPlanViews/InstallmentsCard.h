#pragma once

#include "UI/Card.h"

#include <QList>

namespace Components::Schemas {
struct InvoiceDetail;
struct InstallmentState;
} // namespace Components::Schemas

namespace Keldora {

namespace UI {
class ScreenContext;
}

// "Raten": an invoice's instalments as the server states them (amount, due day and whether it was
// moved, paid part, state), the next one due and the agreed moves; "Rate verschieben …" on every
// instalment not paid in full while `canReschedule`.
class InstallmentsCard : public UI::Card {
    Q_OBJECT

public:
    InstallmentsCard(UI::ScreenContext &context, const Components::Schemas::InvoiceDetail &invoice,
                     const QList<Components::Schemas::InstallmentState> &states, bool canReschedule,
                     QWidget *parent = nullptr);

    // "Nächste Rate: <b>200,00 €</b> fällig am 01.03.2025": the part still open.
    static QString nextInstallmentText(const Components::Schemas::InstallmentState &next);
    // "3. Rate → 01.03.2025 · vereinbart am 5.2.2025", and " · " with the note when there is one.
    static QString adjustmentText(qint64 installmentIndex, const QString &dueDate, const QDateTime &createdAt,
                                  const std::optional<QString> &note);

Q_SIGNALS:
    // The reschedule sheet that opened, for whoever wants to follow it.
    void sheetOpened(QDialog *sheet);
};

} // namespace Keldora
