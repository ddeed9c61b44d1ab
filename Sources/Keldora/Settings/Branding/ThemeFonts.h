#pragma once

#include "Settings/Branding/JSONPath.h"

#include <QByteArray>
#include <QStringList>

// The studio's own fonts under "theme" / "customFonts": records {"name", "dataUrl"} in upload order.
namespace Keldora::ThemeFonts {

// The fonts every picker offers before the uploaded ones.
QStringList builtIn();
// The uploaded fonts' names as text; elements without a "name" are left out.
QStringList customNames(const JSONPath &json);
// "font/ttf", "font/otf", "font/woff", "font/woff2" by the extension in any case; else
// "application/octet-stream".
QString mediaType(const QString &fileName);
// The largest font file taken.
inline constexpr qint64 largestFile = 2'000'000;
// Adds the file as the last record, named after the file without its last extension; an earlier
// record of that name goes. Other elements stay as they are.
void add(const JSONPath &json, const QString &fileName, const QByteArray &bytes);
// Drops the records named `name` and writes the rest back; nothing when there is no list.
void remove(const JSONPath &json, const QString &name);

} // namespace Keldora::ThemeFonts
