#include "ReaderZone.h"

#include "Handlers/CalendarRows.h"

namespace KeldoraServer {

namespace {

thread_local const QTimeZone *readerZone = nullptr;

// The zone the reader named, wherever the time library can tell its clock ("Etc/UTC" among them, which
// it does not list); the studio's when the name is absent or unknown. An empty name would otherwise be
// taken as this machine's zone.
QTimeZone namedZone(const QByteArray &ianaId)
{
    if (ianaId.isEmpty())
        return studioZone();
    QTimeZone zone(ianaId);
    return zone.isValid() ? zone : studioZone();
}

} // namespace

ReaderZone::ReaderZone(const QByteArray &ianaId)
    : m_previous(readerZone)
    , m_zone(namedZone(ianaId))
{
    readerZone = &m_zone;
}

ReaderZone::~ReaderZone()
{
    readerZone = m_previous;
}

QTimeZone ReaderZone::current()
{
    return readerZone ? *readerZone : studioZone();
}

QDate ReaderZone::day(const QDateTime &now)
{
    return now.toTimeZone(current()).date();
}

QDateTime ReaderZone::instant(QDate day, QTime time)
{
    return QDateTime(day, time, current());
}

} // namespace KeldoraServer
