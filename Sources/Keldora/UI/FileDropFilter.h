#pragma once

#include <QList>
#include <QMimeType>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// What a file drop target accepts, without any widget: the dropped addresses are filtered by the
// type that their file name's extension gives (the file itself is never opened).
namespace Keldora::UI::FileDropFilter {

// Hands the accepted files of a drop, in drop order, to the caller.
using FilesAction = std::function<void(const QList<QUrl> &files)>;
// Turns an image file into a "data:image/jpeg;base64,..." text; none when the file is too large or
// no image (it tells the user why itself).
using ImageConverter = std::function<std::optional<QString>(const QUrl &file)>;
using TextAction = std::function<void(const QString &text)>;

// The accepted types of an image drop: every "image/..." type.
QStringList imageTypes();

// The file type of a local file address from the extension of its name alone; none for an address
// that is not a local file, a name without extension, or an extension no type is known for.
std::optional<QMimeType> typeOf(const QUrl &url);

// Whether `type` is or inherits one of `types`. An entry is a MIME type name ("application/pdf")
// or a whole media type ("image/*").
bool conforms(const QMimeType &type, const QStringList &types);

// The local file addresses among `urls` that pass `types`, in their order: with no types every
// local file passes, otherwise only those whose type conforms to one of them.
QList<QUrl> accepted(const QList<QUrl> &urls, const QStringList &types);

// The action of an image drop: converts the first accepted file and hands the text on; does nothing
// for an empty list or when the conversion gives none. Further files are ignored.
FilesAction firstImageAction(ImageConverter convert, TextAction perform);

} // namespace Keldora::UI::FileDropFilter
