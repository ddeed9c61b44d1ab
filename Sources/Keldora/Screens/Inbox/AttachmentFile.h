#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Writing an attachment of a mail into the user's download folder: the name the mail gives is cut
// to a plain file name, and an existing file is never replaced.
namespace Keldora::AttachmentFile {

// The last component of the name (after any "/" or "\"), control characters removed; none when
// nothing usable is left ("", ".", "..").
std::optional<QString> safeName(const QString &name);
// `name` in `folder`, or "name (2).ext", "name (3).ext", … when that exists.
QString freePath(const QString &folder, const QString &name);
// Writes the bytes under a free name for `name` in `folder` (created when missing) without ever
// replacing a file; returns the path written. Throws an APIError with a German text on failure.
QString save(const QString &folder, const QString &name, const QByteArray &bytes);
// The user's download folder.
QString downloadFolder();

} // namespace Keldora::AttachmentFile
