#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The words of payment plans: which plan messages hold without an offer, how the states of plan
// steps and instalments read and in which colour, and ISO days as German readers write them.
namespace KeldoraKit::PlanText {

// The colours of state words: the platform's named colours and its secondary text colour.
enum class Tone { secondary, orange, blue, green, red };

struct StateWord {
    QString text;
    Tone tone = Tone::secondary;
    friend bool operator==(const StateWord &, const StateWord &) = default;
};

// The messages that do not depend on an offer amount: those without "übersteigen", "größer als 0 €"
// and "Angebotsbetrag über", in their order.
QStringList structuralOnly(const QStringList &messages);

// A plan step's state as the server sends it: "Entwurf" for "entwurf", every other known state as
// sent; an unknown one as itself in the secondary colour.
StateWord stepStatus(const QString &status);
// An instalment's state: "bezahlt", "teilbezahlt", "überfällig", and "offen" for every other one.
StateWord installmentStatus(const QString &status);

// An ISO day written day.month.year ("14.03.2025"): the parts between hyphens in reverse order,
// neither checked nor padded; "—" when there is no text.
QString day(const std::optional<QString> &isoDay);

} // namespace KeldoraKit::PlanText
