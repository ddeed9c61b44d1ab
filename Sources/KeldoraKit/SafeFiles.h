#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// Files whose names come from outside (the server, a mail): written under a name that cannot leave
// their folder, never over a file that is there already.
namespace KeldoraKit::SafeFiles {

// The last component of `name` (after any "/" or "\"), without control characters; "Datei" for
// what leaves nothing usable ("", ".", "..").
QString safeName(const QString &name);

// `name` made safe and, when `folder` holds that name already, the first free "Vertrag (1).pdf",
// "Vertrag (2).pdf" ...: the bytes are written into a file created new (never an existing file or
// link), readable by the owner alone. Returns the file's path; fails with an `APIError` of code
// "file" and a German message.
QString writeNew(const QString &folder, const QString &name, const QByteArray &bytes);

// The folder `path` for the owner alone (0700): made when missing (its parents as needed); an
// existing one must be a real folder of this user, not a link, and is narrowed to 0700. Fails like
// `writeNew`.
void makePrivateFolder(const QString &path);

// Why a chosen file was not read.
enum class ReadRefusal { notRegular, tooLarge, unreadable };
// The bytes of the regular file at `path` (a link is followed), at most `limit` of them. What is no
// regular file (a folder, a device, a FIFO, a link to one of them) is refused without waiting for it or
// reading from it, and a file that holds or grows beyond `limit` bytes is refused once that many are read.
std::variant<QByteArray, ReadRefusal> readRegular(const QString &path, qint64 limit);

} // namespace KeldoraKit::SafeFiles
