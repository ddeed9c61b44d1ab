#pragma once

#include <QString>

namespace KeldoraServer {

// Whether a link may lead to a path of this site ("/…" or "#…") besides web, mail and telephone
// addresses: a form's page lives on this site, a document is sent away from it.
enum class SiteLinks { Refused, Kept };

// HTML that a studio wrote for its public pages (a form's HTML element and formatted paragraphs, the
// consent texts, a document's HTML block) reduced to what cannot act: common formatting, links,
// images and tables stay; scripts, styles, frames, objects, forms and the like go with their content,
// every other element leaves only its content, event and style attributes are dropped, comments go,
// and every "<" or ">" that belongs to no tag is written as text. Addresses are read as a browser
// reads them (character references decoded, blanks dropped) before they are judged: a link keeps its
// address by `linkAddress` (and `links`), a picture by `pictureAddress`.
QString safeHtml(const QString &html, SiteLinks links);

// An address a reader may follow: http or https with a host, mailto or tel; empty otherwise.
QString linkAddress(const QString &address);
// An address a picture may load from: http or https with a host, a path on this server or an
// embedded PNG, JPEG, GIF or WebP picture; empty otherwise.
QString pictureAddress(const QString &address);

} // namespace KeldoraServer
