#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Writing an attachment of a mail into the user's download folder: the name the mail gives is cut
// to a plain file name, an existing file is never replaced, and the written file is shown in the
// file manager where one answers on the session bus.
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
// Asks the desktop's file manager to show the file; nothing when none answers.
void reveal(const QString &path);

} // namespace Keldora::AttachmentFile
