// The mail HTML helpers and the page the mail view is given, for any mail text and HTML body.
#include "FuzzInput.h"

#include "KeldoraKit/Mail/MailHTML.h"

#include <QTimeZone>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace KeldoraKit;
    const QString text = KeldoraFuzz::text(data, size);
    const QDateTime at(QDate(2025, 3, 5), QTime(9, 5), QTimeZone::utc());
    (void)MailHTML::quote(text, text, text, at);
    (void)MailHTML::quote(std::nullopt, text, text, at);
    (void)MailHTML::hasRemoteImages(text);
    (void)MailHTML::document(text, size % 2 == 0, MailHTML::hasRemoteImages(text), QStringLiteral("#3b82f6"));
    return 0;
}
