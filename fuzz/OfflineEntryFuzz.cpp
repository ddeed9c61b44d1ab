// The offline store's reading of what it finds on disk: a cached reply and the write queue. Any
// file content either reads or gives nothing.
#include "FuzzInput.h"

#include "KeldoraKit/ConnectivityStatus.h"
#include "KeldoraKit/OfflineStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString operation = QStringLiteral("projects_list");
const QByteArray request = QByteArrayLiteral("{\"limit\":50}");

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void writeFile(const QString &path, QByteArrayView content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.data(), content.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KeldoraKit::ConnectivityStatus status;
    KeldoraKit::OfflineStore store(folder().path(), &status);
    const auto [index, content] = KeldoraFuzz::choose(data, size, 2);
    if (index == 0) {
        writeFile(store.cacheFile(operation, request), content);
        (void)store.cached(operation, request);
    } else {
        writeFile(folder().filePath(QStringLiteral("queue.json")), content);
        (void)store.pendingCount();
        (void)store.queuedActions();
    }
    return 0;
}
