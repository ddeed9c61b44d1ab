#include "DatevFormat.h"

#include <QDateTime>
#include <QHash>

#include <stdexcept>

namespace KeldoraServer {

namespace {

QStringList bookingColumns()
{
    QStringList columns{
        QStringLiteral("Umsatz (ohne Soll/Haben-Kz)"),
        QStringLiteral("Soll/Haben-Kennzeichen"),
        QStringLiteral("WKZ Umsatz"),
        QStringLiteral("Kurs"),
        QStringLiteral("Basis-Umsatz"),
        QStringLiteral("WKZ Basis-Umsatz"),
        QStringLiteral("Konto"),
        QStringLiteral("Gegenkonto (ohne BU-Schlüssel)"),
        QStringLiteral("BU-Schlüssel"),
        QStringLiteral("Belegdatum"),
        QStringLiteral("Belegfeld 1"),
        QStringLiteral("Belegfeld 2"),
        QStringLiteral("Skonto"),
        QStringLiteral("Buchungstext"),
        QStringLiteral("Postensperre"),
        QStringLiteral("Diverse Adressnummer"),
        QStringLiteral("Geschäftspartnerbank"),
        QStringLiteral("Sachverhalt"),
        QStringLiteral("Zinssperre"),
        QStringLiteral("Beleglink"),
    };
    for (int i = 1; i <= 8; ++i)
        columns << QStringLiteral("Beleginfo - Art %1").arg(i) << QStringLiteral("Beleginfo - Inhalt %1").arg(i);
    columns << QStringLiteral("KOST1 - Kostenstelle") << QStringLiteral("KOST2 - Kostenstelle")
            << QStringLiteral("Kost-Menge") << QStringLiteral("EU-Land u. UStID (Bestimmung)")
            << QStringLiteral("EU-Steuersatz (Bestimmung)") << QStringLiteral("Abw. Versteuerungsart")
            << QStringLiteral("Sachverhalt L+L") << QStringLiteral("Funktionsergänzung L+L")
            << QStringLiteral("BU 49 Hauptfunktionstyp") << QStringLiteral("BU 49 Hauptfunktionsnummer")
            << QStringLiteral("BU 49 Funktionsergänzung");
    for (int i = 1; i <= 20; ++i)
        columns << QStringLiteral("Zusatzinformation - Art %1").arg(i)
                << QStringLiteral("Zusatzinformation - Inhalt %1").arg(i);
    columns << QStringLiteral("Stück") << QStringLiteral("Gewicht") << QStringLiteral("Zahlweise")
            << QStringLiteral("Forderungsart") << QStringLiteral("Veranlagungsjahr")
            << QStringLiteral("Zugeordnete Fälligkeit") << QStringLiteral("Skontotyp")
            << QStringLiteral("Auftragsnummer") << QStringLiteral("Buchungstyp")
            << QStringLiteral("USt-Schlüssel (Anzahlungen)") << QStringLiteral("EU-Land (Anzahlungen)")
            << QStringLiteral("Sachverhalt L+L (Anzahlungen)") << QStringLiteral("EU-Steuersatz (Anzahlungen)")
            << QStringLiteral("Erlöskonto (Anzahlungen)") << QStringLiteral("Herkunft-Kz")
            << QStringLiteral("Buchungs GUID") << QStringLiteral("KOST-Datum") << QStringLiteral("SEPA-Mandatsreferenz")
            << QStringLiteral("Skontosperre") << QStringLiteral("Gesellschaftername")
            << QStringLiteral("Beteiligtennummer") << QStringLiteral("Identifikationsnummer")
            << QStringLiteral("Zeichnernummer") << QStringLiteral("Postensperre bis")
            << QStringLiteral("Bezeichnung SoBil-Sachverhalt") << QStringLiteral("Kennzeichen SoBil-Buchung")
            << QStringLiteral("Festschreibung") << QStringLiteral("Leistungsdatum")
            << QStringLiteral("Datum Zuord. Steuerperiode") << QStringLiteral("Fälligkeit")
            << QStringLiteral("Generalumkehr (GU)") << QStringLiteral("Steuersatz") << QStringLiteral("Land")
            << QStringLiteral("Abrechnungsreferenz") << QStringLiteral("BVV-Position")
            << QStringLiteral("EU-Land u. UStID (Ursprung)") << QStringLiteral("EU-Steuersatz (Ursprung)")
            << QStringLiteral("Abw. Skontokonto");
    return columns;
}

const QHash<QString, qsizetype> &columnPlaces()
{
    static const QHash<QString, qsizetype> places = [] {
        QHash<QString, qsizetype> byName;
        const QStringList &columns = datevBookingColumns();
        for (qsizetype i = 0; i < columns.size(); ++i)
            byName.insert(columns.at(i), i);
        return byName;
    }();
    return places;
}

QString quoted(const QString &text)
{
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString day(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

const QStringList &datevBookingColumns()
{
    static const QStringList columns = bookingColumns();
    return columns;
}

QString datevBatchStart(const DatevBatchHeader &header)
{
    const QStringList fields{
        quoted(QStringLiteral("EXTF")),
        QStringLiteral("700"),
        QStringLiteral("21"),
        quoted(QStringLiteral("Buchungsstapel")),
        QString::number(datevFormatVersion),
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")),
        QString(), // imported
        quoted(QStringLiteral("KE")), // origin
        quoted(QStringLiteral("keldora")), // exported by
        QString(), // imported by
        header.consultant,
        header.client,
        day(header.fiscalYearStart),
        QString::number(header.accountLength),
        day(header.from),
        day(header.to),
        quoted(QStringLiteral("Rechnungen")),
        QString(), // dictation mark
        QStringLiteral("1"), // financial accounting
        QStringLiteral("0"), // purpose of the accounts: none given
        header.fixed ? QStringLiteral("1") : QStringLiteral("0"),
        quoted(QStringLiteral("EUR")),
        QString(), // reserved
        QString(), // derivative mark
        QString(), // reserved
        QString(), // reserved
        quoted(header.skr04 ? QStringLiteral("04") : QStringLiteral("03")),
        QString(), // industry solution
        QString(), // reserved
        QString(), // reserved
        QString(), // application information
    };
    return fields.join(u';') + QStringLiteral("\r\n") + datevBookingColumns().join(u';') + QStringLiteral("\r\n");
}

DatevLine::DatevLine()
    : m_fields(datevBookingColumns().size())
{
}

DatevLine &DatevLine::number(const char *column, const QString &value)
{
    m_fields[place(column)] = value;
    return *this;
}

DatevLine &DatevLine::text(const char *column, const QString &value)
{
    m_fields[place(column)] = quoted(value);
    return *this;
}

QString DatevLine::written() const
{
    return m_fields.join(u';') + QStringLiteral("\r\n");
}

qsizetype DatevLine::place(const char *column) const
{
    const auto found = columnPlaces().constFind(QString::fromUtf8(column));
    if (found == columnPlaces().cend())
        throw std::logic_error(std::string("no column of a DATEV booking line: ") + column);
    return *found;
}

QString datevAmount(qint64 cents)
{
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1,%2").arg(magnitude / 100).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString datevAccount(const QString &account, qint64 length)
{
    return account.leftJustified(qsizetype(length), u'0');
}

} // namespace KeldoraServer
