#include "ReaderZone.h"

#include "Handlers/CalendarRows.h"

namespace KeldoraServer {

namespace {

thread_local const QTimeZone *readerZone = nullptr;

} // namespace

ReaderZone::ReaderZone(const QByteArray &ianaId)
    : m_previous(readerZone)
    , m_zone(QTimeZone::isTimeZoneIdAvailable(ianaId) ? QTimeZone(ianaId) : studioZone())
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
