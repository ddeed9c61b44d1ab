#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

namespace KeldoraServer {

// The time zone of the person who sent the request the current thread answers, as the program names
// it on every call: the times in the assistant's answer are that zone's clock times, as the program
// shows them on its screens, and the dashboard's days and a checklist's due days are that zone's days.
// A request that names no zone, or one the system does not know, reads the studio's.
class ReaderZone {
public:
    // `ianaId` as the program sends it, such as "Europe/Berlin" or "UTC".
    explicit ReaderZone(const QByteArray &ianaId);
    ~ReaderZone();
    ReaderZone(const ReaderZone &) = delete;
    ReaderZone &operator=(const ReaderZone &) = delete;

    // The zone of the request in hand, the studio's outside one.
    static QTimeZone current();
    // The reader's day at `now`, and `time` of the reader's clock on `day`.
    static QDate day(const QDateTime &now);
    static QDateTime instant(QDate day, QTime time);

private:
    const QTimeZone *m_previous;
    QTimeZone m_zone;
};

} // namespace KeldoraServer
