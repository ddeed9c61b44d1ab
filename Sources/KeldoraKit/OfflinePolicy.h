#pragma once

#include <QSet>
#include <QString>

#include <exception>

namespace KeldoraKit {

// The fixed rules of the offline layer: which operations may be answered from the cache, which
// writes may be queued while the server cannot be reached, and which failures mean exactly that.
class OfflinePolicy {
public:
    // Read-only operations whose replies are cached and served while offline.
    static const QSet<QString> &queries();
    // Simple writes that are queued while offline and sent later.
    static const QSet<QString> &queueable();

    // Exact, case-sensitive membership of the whole id ("contacts_list").
    static bool isQuery(const QString &operationID) { return queries().contains(operationID); }
    static bool isQueueable(const QString &operationID) { return queueable().contains(operationID); }

    // True when the server could not be reached: a transport failure, or the offline error itself,
    // also inside the client's error wrapper. Error replies, an expired session and the cache miss
    // are no network failures.
    static bool isNetworkError(std::exception_ptr error);
};

// A cache-only call that found nothing to answer with: a write, or a read without a fresh entry.
class OfflineCacheMiss : public std::exception {
public:
    const char *what() const noexcept override { return "no cached reply for a cache-only call"; }
};

} // namespace KeldoraKit
