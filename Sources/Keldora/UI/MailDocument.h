#pragma once

#include <QString>

// The mail bodies the pages show beside their records: plain text made HTML, the page around a body
// for the mail web view, and whether a body loads images from the web.
namespace Keldora::UI::MailDocument {

// The text escaped in a block that keeps its line breaks and runs of spaces.
QString fromText(const QString &text);
// A complete page around the body in the light or dark scheme, links in the accent; what it may load
// is the mail web view's own rule.
QString page(const QString &html, bool dark, bool allowRemoteImages, const QString &accent);
// An image whose source is an http or https address, the scheme in any case.
bool hasRemoteImages(const QString &html);

} // namespace Keldora::UI::MailDocument
