#include "Public/ICalendar.h"

namespace KeldoraServer::ICalendar {

namespace {

QByteArray utc(const QDateTime &instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

QByteArray day(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

void add(QByteArray &out, const QByteArray &name, const QString &text)
{
    out += folded(name + ':' + escapedText(text).toUtf8());
}

} // namespace

QString escapedText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            escaped += QStringLiteral("\\n");
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if (c.unicode() < 0x20 && c != u'\t') {
            continue; // no other control character may stand in a value
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray folded(const QByteArray &line)
{
    QByteArray out;
    qsizetype start = 0;
    qsizetype room = 75;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // A continuation byte of UTF-8 (10xxxxxx) stays with the character it belongs to.
        while (cut > start && (quint8(line.at(cut)) & 0xC0) == 0x80)
            --cut;
        out += line.mid(start, cut - start) + "\r\n ";
        start = cut;
        room = 74; // the leading space counts
    }
    return out + line.mid(start) + "\r\n";
}

QByteArray calendar(const QString &name, const QList<Event> &events)
{
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Keldora//keldora-server//DE\r\n"
                     "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n";
    add(out, "X-WR-CALNAME", name);
    for (const Event &event : events) {
        out += "BEGIN:VEVENT\r\n";
        add(out, "UID", event.uid);
        out += "DTSTAMP:" + utc(event.stamp) + "\r\n";
        if (const auto *instants = std::get_if<std::pair<QDateTime, QDateTime>>(&event.span)) {
            out += "DTSTART:" + utc(instants->first) + "\r\nDTEND:" + utc(instants->second) + "\r\n";
        } else {
            const auto &days = std::get<std::pair<QDate, QDate>>(event.span);
            out += "DTSTART;VALUE=DATE:" + day(days.first) + "\r\nDTEND;VALUE=DATE:" + day(days.second) + "\r\n";
        }
        add(out, "SUMMARY", event.summary);
        if (!event.location.isEmpty())
            add(out, "LOCATION", event.location);
        if (!event.description.isEmpty())
            add(out, "DESCRIPTION", event.description);
        out += "END:VEVENT\r\n";
    }
    return out + "END:VCALENDAR\r\n";
}

} // namespace KeldoraServer::ICalendar
