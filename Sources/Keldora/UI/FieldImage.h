#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

// Images and files that settings, form fields and document blocks keep inside their records as data
// URLs: "data:<media type>;base64,<Base64 without line breaks>". A picture is decoded only when its
// header names a bitmap within the limit, and then with an allocation limit, so that a small file that
// claims a huge picture is refused instead of filling the memory.
namespace Keldora::UI::FieldImage {

// The largest file read, in bytes.
inline constexpr qint64 maximumFileSize = 15'000'000;
// The largest bitmap decoded, in bytes at four bytes a pixel.
inline constexpr qint64 maximumBitmapBytes = 128ll * 1024 * 1024;
// The longer side of a stored picture at most, in pixels.
inline constexpr int maximumSide = 1600;

// The bytes as an image, in any format Qt reads; none for what does not read or is too large.
std::optional<QImage> decode(const QByteArray &bytes);
// The image of a data URL: the text after its first comma read as strict Base64 (no blanks or line
// breaks). None for anything else.
std::optional<QImage> fromDataUrl(const QString &dataUrl);
// "data:<mediaType>;base64," and the Base64 of the bytes.
QString dataUrl(const QString &mediaType, const QByteArray &bytes);

// The size a picture of `width` × `height` is stored at: its longer side at most 1600 pixels, never
// enlarged, halves rounded up.
QSize scaledSize(int width, int height);

// An image file as a JPEG data URL: at most 15,000,000 bytes, redrawn over white at `scaledSize`,
// quality 85. A file too large, missing or not a readable picture brings an alert and gives none.
std::optional<QString> jpegDataUrl(const QUrl &file);

// The open-file dialog behind a seam: the application asks with a file dialog restricted to
// `filter`, tests install an answer (the chosen file, none when cancelled).
using ChooseFile = std::function<std::optional<QString>(const QString &filter)>;
void installChooser(ChooseFile choose);
std::optional<QString> chooseFile(const QString &filter, QWidget *parent);

// Lets the user choose an image and gives its JPEG data URL; none when cancelled or refused.
std::optional<QString> pick(QWidget *parent);

} // namespace Keldora::UI::FieldImage
