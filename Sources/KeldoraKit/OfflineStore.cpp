#include "OfflineStore.h"

#include "IdempotencyKey.h"
#include "Models.h"
#include "OfflinePolicy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <initializer_list>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KeldoraKit {

namespace {

constexpr QFile::Permissions privateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions privateFile = QFile::ReadOwner | QFile::WriteOwner;

const QString queueFileName = QStringLiteral("queue.json");
const QString accountFileName = QStringLiteral("account.json");

// A cached reply is stored behind a small header, so that a file cut short or written by anything
// else reads as a miss instead of reaching the decoder: the magic, then the reply's length.
constexpr QByteArrayView cacheMagic("KLDCACHE");
constexpr qint64 cacheHeaderSize = 16;

// Fills `bytes` from `fd`; false when the file ends sooner or a read fails.
bool readFully(int fd, QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

// Seconds of the queue's dates count from 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceEpochMSecs = 978'307'200'000;

// The folder, owner-only; a folder made earlier with wider permissions is narrowed.
bool makePrivateFolder(const QString &path)
{
    const QDir dir;
    if (!QFileInfo(path).isDir()) {
        if (!dir.mkpath(QFileInfo(path).absolutePath()))
            return false;
        if (!dir.mkdir(path, privateFolder) && !QFileInfo(path).isDir())
            return false;
    }
    return QFile::setPermissions(path, privateFolder);
}

// Atomic: the file holds either its old or its new bytes, never a part.
bool writePrivateFile(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(privateFile);
    for (const QByteArrayView part : parts) {
        if (file.write(part.data(), part.size()) != part.size()) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QByteArray encodeQueue(const QList<OfflineStore::QueuedAction> &queue)
{
    QJsonArray array;
    for (const OfflineStore::QueuedAction &action : queue) {
        array.append(QJsonObject{
            {QStringLiteral("id"), action.id.toString(QUuid::WithoutBraces).toUpper()},
            {QStringLiteral("operationID"), action.operationID},
            {QStringLiteral("path"), action.path},
            {QStringLiteral("body"), QString::fromLatin1(action.body.toBase64())},
            {QStringLiteral("createdAt"), double(action.createdAt.toMSecsSinceEpoch() - referenceEpochMSecs) / 1000.0},
            {QStringLiteral("idempotencyKey"), QString::fromLatin1(action.idempotencyKey)},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<OfflineStore::QueuedAction> decodeAction(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue operationID = object.value(QStringLiteral("operationID"));
    const QJsonValue path = object.value(QStringLiteral("path"));
    const QJsonValue body = object.value(QStringLiteral("body"));
    const QJsonValue createdAt = object.value(QStringLiteral("createdAt"));
    const QJsonValue key = object.value(QStringLiteral("idempotencyKey"));
    // Dates beyond some ten thousand years are damage, not dates.
    if (!id.isString() || !operationID.isString() || !path.isString() || !body.isString() || !createdAt.isDouble()
        || std::abs(createdAt.toDouble()) > 3e11)
        return std::nullopt;
    // Entries queued before writes carried keys have none; a key of any other form, or one that could
    // not travel whole, is damage.
    if (!key.isUndefined() && (!key.isString() || !IdempotencyKey::isValid(key.toString().toUtf8())))
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(id.toString());
    const auto bytes =
        QByteArray::fromBase64Encoding(body.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (uuid.isNull() || !bytes)
        return std::nullopt;
    return OfflineStore::QueuedAction{
        uuid,
        operationID.toString(),
        path.toString(),
        *bytes,
        QDateTime::fromMSecsSinceEpoch(referenceEpochMSecs + qRound64(createdAt.toDouble() * 1000.0), Qt::UTC),
        key.isUndefined() ? uuid.toByteArray(QUuid::WithoutBraces) : key.toString().toLatin1()};
}

// The whole queue, or none when any part of it does not decode.
std::optional<QList<OfflineStore::QueuedAction>> decodeQueue(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<OfflineStore::QueuedAction> queue;
    for (const QJsonValue &element : document.array()) {
        auto action = decodeAction(element);
        if (!action)
            return std::nullopt;
        queue.append(std::move(*action));
    }
    return queue;
}

QByteArray encodeAccount(qint64 userId, qint64 tenantId)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("userId"), QString::number(userId)},
                                     {QStringLiteral("tenantId"), QString::number(tenantId)}})
        .toJson(QJsonDocument::Compact);
}

// "1 Änderung konnte nicht übernommen werden", "3 Änderungen konnten nicht übernommen werden".
QString rejectedText(int count)
{
    const bool one = count == 1;
    return QStringLiteral("%1 Änderung%2 konnte%3 nicht übernommen werden")
        .arg(count)
        .arg(one ? QString() : QStringLiteral("en"), one ? QString() : QStringLiteral("n"));
}

enum class ReplayOutcome {
    delivered,
    unreachable, // no network: the entry stays, the status goes offline
    later, // the server may take it later (expired session, 408, 429, 5xx): the entry stays
    refused, // the server refused it as invalid: the entry is dropped and counted
};

ReplayOutcome outcomeOf(std::exception_ptr failure)
{
    if (!failure)
        return ReplayOutcome::delivered;
    if (OfflinePolicy::isNetworkError(failure))
        return ReplayOutcome::unreachable;
    if (const std::optional<APIError> error = APIError::unwrap(failure)) {
        const qint64 status = error->status();
        if (status == 401 || status == 408 || status == 429 || status >= 500)
            return ReplayOutcome::later;
    }
    return ReplayOutcome::refused;
}

} // namespace

struct OfflineStore::State {
    QString root;
    QPointer<ConnectivityStatus> status;
    Clock now;
    QList<QueuedAction> queue;
    bool loaded = false;
    bool flushing = false;
    quint64 clears = 0;

    QString path(const QString &name) const { return root + u'/' + name; }

    void loadQueue()
    {
        if (loaded)
            return;
        loaded = true; // before reading, so that a failed read is not retried
        if (const auto bytes = readFile(path(queueFileName))) {
            if (auto decoded = decodeQueue(*bytes))
                queue = std::move(*decoded);
        }
    }

    void saveQueue() const
    {
        if (makePrivateFolder(root))
            writePrivateFile(path(queueFileName), {encodeQueue(queue)});
    }

    // Removes the entry if it is still there (a clear may have taken it); false when it was not.
    bool remove(const QUuid &id)
    {
        const qsizetype removed = queue.removeIf([&](const QueuedAction &action) { return action.id == id; });
        if (removed == 0)
            return false;
        saveQueue();
        return true;
    }

    void clear()
    {
        ++clears;
        queue.clear();
        loaded = true;
        QDir(root).removeRecursively();
        if (status)
            status->resetPending();
    }

    void reportPending() const
    {
        if (status)
            status->setPending(queue.size());
    }
};

OfflineStore &OfflineStore::shared()
{
    static OfflineStore store(defaultFolder());
    return store;
}

QString OfflineStore::defaultFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/keldora/offline");
}

OfflineStore::OfflineStore(QString folder, ConnectivityStatus *status, Clock now)
    : m_state(std::make_shared<State>())
{
    m_state->root = QDir::cleanPath(folder);
    m_state->status = status;
    m_state->now = std::move(now);
}

OfflineStore::~OfflineStore() = default;

const QString &OfflineStore::folder() const
{
    return m_state->root;
}

QString OfflineStore::cacheKey(const QString &operationID, const std::optional<QByteArray> &request)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(operationID.toUtf8());
    if (request)
        hash.addData(*request);
    return QString::fromLatin1(hash.result().toHex());
}

QString OfflineStore::cacheFile(const QString &operationID, const std::optional<QByteArray> &request) const
{
    return m_state->root + QStringLiteral("/cache/") + cacheKey(operationID, request) + QStringLiteral(".json");
}

void OfflineStore::bindAccount(qint64 userId, qint64 tenantId)
{
    const QByteArray account = encodeAccount(userId, tenantId);
    const QString accountFile = m_state->path(accountFileName);
    if (readFile(accountFile) == account)
        return;
    // Another account's data, or data of nobody known: none of it may be shown or sent.
    m_state->clear();
    if (makePrivateFolder(m_state->root))
        writePrivateFile(accountFile, {account});
}

void OfflineStore::store(const QString &operationID, const std::optional<QByteArray> &request,
                         const QByteArray &response)
{
    if (!makePrivateFolder(m_state->root) || !makePrivateFolder(m_state->root + QStringLiteral("/cache")))
        return;
    const quint64 length = qToBigEndian(quint64(response.size()));
    writePrivateFile(cacheFile(operationID, request),
                     {cacheMagic, QByteArrayView(reinterpret_cast<const char *>(&length), sizeof length), response});
}

std::optional<QByteArray> OfflineStore::cached(const QString &operationID,
                                               const std::optional<QByteArray> &request) const
{
    // Straight through the system: the file comes in one read into the reply's buffer, its age and
    // size from the open file.
    const int fd = ::open(QFile::encodeName(cacheFile(operationID, request)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < cacheHeaderSize)
        return std::nullopt;
    const qint64 modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
    // A date in the future counts as fresh.
    if (m_state->now().toMSecsSinceEpoch() - modified >= std::chrono::milliseconds(maxAge).count())
        return std::nullopt;

    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    if (!readFully(fd, bytes) || !bytes.startsWith(cacheMagic))
        return std::nullopt;
    const quint64 length = qFromBigEndian<quint64>(bytes.constData() + cacheMagic.size());
    if (length != quint64(bytes.size() - cacheHeaderSize))
        return std::nullopt;
    // Dropping the head of an array of its own moves its start; nothing is copied.
    bytes.remove(0, cacheHeaderSize);
    return bytes;
}

namespace {

bool isBlobName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString fileName = name + QStringLiteral(".json");
    return plain.match(name).hasMatch() && fileName != queueFileName && fileName != accountFileName;
}

} // namespace

void OfflineStore::saveBlob(const QString &name, const QByteArray &bytes)
{
    if (isBlobName(name) && makePrivateFolder(m_state->root))
        writePrivateFile(m_state->path(name + QStringLiteral(".json")), {bytes});
}

std::optional<QByteArray> OfflineStore::blob(const QString &name) const
{
    if (!isBlobName(name))
        return std::nullopt;
    return readFile(m_state->path(name + QStringLiteral(".json")));
}

void OfflineStore::enqueue(const QString &operationID, const QString &path, const QByteArray &body,
                           QByteArray idempotencyKey)
{
    m_state->loadQueue();
    if (idempotencyKey.isEmpty())
        idempotencyKey = IdempotencyKey::make();
    m_state->queue.append({QUuid::createUuid(), operationID, path, body, m_state->now(), std::move(idempotencyKey)});
    m_state->saveQueue();
    m_state->reportPending();
}

qsizetype OfflineStore::pendingCount()
{
    m_state->loadQueue();
    return m_state->queue.size();
}

QList<OfflineStore::QueuedAction> OfflineStore::queuedActions()
{
    m_state->loadQueue();
    return m_state->queue;
}

void OfflineStore::clear()
{
    m_state->clear();
}

quint64 OfflineStore::clears() const
{
    return m_state->clears;
}

QCoro::Task<bool> OfflineStore::flush(Sender send)
{
    return replay(m_state, std::move(send));
}

QCoro::Task<bool> OfflineStore::replay(std::shared_ptr<State> state, Sender send)
{
    state->loadQueue();
    if (!send || state->flushing || state->queue.isEmpty())
        co_return false;
    state->flushing = true;
    const auto done = qScopeGuard([&state] { state->flushing = false; });

    int refused = 0;
    // Writes queued meanwhile join the end of the queue and go out in the same replay.
    while (!state->queue.isEmpty()) {
        const QueuedAction entry = state->queue.constFirst();
        std::exception_ptr failure;
        try {
            co_await send(entry.path, entry.body, entry.idempotencyKey);
        } catch (...) {
            failure = std::current_exception();
        }
        switch (outcomeOf(failure)) {
        case ReplayOutcome::unreachable:
            if (state->status)
                state->status->reportOffline();
            co_return false;
        case ReplayOutcome::later:
            // The server answered, so it is not offline; what was refused so far is shown.
            if (refused > 0 && state->status)
                state->status->finishSync(rejectedText(refused));
            co_return false;
        case ReplayOutcome::delivered:
        case ReplayOutcome::refused:
            // An entry that a clear took meanwhile belonged to data now gone: not counted.
            if (!state->remove(entry.id))
                break;
            if (failure)
                ++refused;
            state->reportPending();
            break;
        }
    }
    if (state->status)
        state->status->finishSync(refused > 0 ? std::optional(rejectedText(refused)) : std::nullopt);
    co_return true;
}

} // namespace KeldoraKit
