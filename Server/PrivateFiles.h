#pragma once

#include <QString>

namespace KeldoraServer {

// The server's files hold accounts, mails and hashes of tokens: readable by their owner only.
// Everything the process creates from here on is private (umask 077).
void makeNewFilesPrivate();
// An existing file made private (mode 0600); nothing when it does not exist.
void makePrivate(const QString &path);
// Sends standard output and error to the end of `path`, a private file; throws
// std::runtime_error when it cannot be opened.
void sendOutputTo(const QString &path);

} // namespace KeldoraServer
