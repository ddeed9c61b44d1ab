#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace KeldoraTest {

// Sets the process's time zone for the life of the guard, as a user changing it would.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char *zone) : m_previous(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_wasSet)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    QByteArray m_previous;
    bool m_wasSet;
};

} // namespace KeldoraTest
