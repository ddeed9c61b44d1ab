#pragma once

#include <QString>
#include <QImage>
#include <QSize>
#include <QUrl>

#include <optional>

class QWidget;

// An image file made into a self-contained JPEG data URL that a form field, a document block or a
// setting can carry as text. A failure tells the user why in an alert and gives none.
namespace Keldora::FieldImage {

// The largest file read, in bytes.
inline constexpr qint64 maximumFileSize = 15'000'000;
// The largest bitmap decoded, in bytes at four bytes a pixel: a small file that unpacks to more is refused.
inline constexpr qint64 maximumBitmapBytes = 128ll * 1024 * 1024;
// The longer side of the result at most, in pixels.
inline constexpr int maximumSide = 1600;

// "data:image/jpeg;base64," and the image scaled to at most 1600 pixels on its longer side, drawn on
// white and written as JPEG at 85 %.
std::optional<QString> dataURL(const QUrl &file);
// Asks for an image file and converts it; none when the user cancels.
std::optional<QString> pick(QWidget *parent);

// The size a picture of `width` × `height` is scaled to (never enlarged, halves rounded up).
QSize scaledSize(int width, int height);

// The picture of a "data:" address with Base64 content; a null image for anything else.
QImage imageOf(const QString &src);

} // namespace Keldora::FieldImage
