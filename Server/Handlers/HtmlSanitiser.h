#pragma once

#include <QString>

namespace KeldoraServer {

// HTML from a document's "html" block made safe to show on a public page: no script, frame, object
// or similar element (their content goes with them), no event attribute, no inline frame source,
// addresses only when they are web, mail or telephone addresses (embedded pictures for pictures),
// comments dropped, and every "<" that opens no tag written as text.
QString sanitisedHtml(const QString &html);

// An address a reader may follow: http, https, mailto or tel; empty otherwise.
QString linkAddress(const QString &address);
// An address a picture may load from: a link address, a path on this server or an embedded
// PNG, JPEG, GIF or WebP picture; empty otherwise.
QString pictureAddress(const QString &address);

} // namespace KeldoraServer
