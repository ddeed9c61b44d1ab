#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace KeldoraServer {

// A SEPA credit transfer as an invoice asks for it.
struct CreditTransfer {
    QString beneficiary; // the account holder's name
    QString iban;
    QString bic; // may be empty
    qint64 cents = 0;
    QString remittance; // what the studio finds the payment by: the invoice's number
};

// The text of the transfer's EPC QR code, which a banking app reads (EPC069-12: version 002, UTF-8,
// "SCT", the BIC, the name cut to 70 characters, the IBAN, the amount as "EUR12.34", no purpose, no
// structured reference, the remittance text cut to 140 characters). None for a transfer no bank would
// carry out: without a name, with an IBAN whose check digits fail, or an amount outside 0,01 € to
// 999.999.999,99 €. A BIC that is no BIC is left out, as the version lets it.
std::optional<QByteArray> epcPayload(const CreditTransfer &transfer);

} // namespace KeldoraServer
