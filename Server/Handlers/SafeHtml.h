#pragma once

#include <QString>

namespace KeldoraServer {

// HTML that a studio wrote for its public pages (a form's HTML element and formatted paragraphs, the
// consent texts) reduced to what cannot act: common formatting, links, images and tables stay; scripts,
// styles, frames, objects and forms go with their content, every other element leaves only its content,
// event and style attributes are dropped, and a link or image keeps its address only for http, https
// (mail and telephone for links, embedded pictures for images) or a path of the same site.
QString safeHtml(const QString &html);

} // namespace KeldoraServer
