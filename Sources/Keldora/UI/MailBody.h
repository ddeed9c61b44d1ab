#pragma once

#include <QString>

namespace Keldora::UI {

// A mail's body as the mail web view takes it: its HTML, or its plain text, which the view makes
// HTML itself (MailHTML::fromTextInBlocks), a long one off the UI thread.
struct MailBody {
    QString content;
    bool plainText = false;

    bool operator==(const MailBody &) const = default;
};

} // namespace Keldora::UI
