#include "PrivateFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KeldoraServer {

void makeNewFilesPrivate()
{
    ::umask(077);
}

void makePrivate(const QString &path)
{
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void sendOutputTo(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    const int descriptor = ::open(file.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error(path.toStdString() + ": " + std::strerror(errno));
    ::fchmod(descriptor, 0600);
    ::dup2(descriptor, STDOUT_FILENO);
    ::dup2(descriptor, STDERR_FILENO);
    ::close(descriptor);
}

} // namespace KeldoraServer
