#include "DataProcessingAgreement.h"

#include "Database.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/Rows.h"
#include "Pdf/PdfDocument.h"

#include <QLocale>
#include <QTimeZone>

namespace KeldoraServer::DataProcessingAgreement {

namespace {

// The terms, section by section.
struct Section {
    const char *heading;
    const char *text;
};

const Section sections[] = {
    {"§ 1 Gegenstand und Dauer",
     "Keldora verarbeitet personenbezogene Daten im Auftrag des Studios, soweit das Studio Keldora für die "
     "Verwaltung von Anfragen, Kontakten, Projekten, Terminen, Nachrichten, Angeboten und Rechnungen nutzt. "
     "Der Vertrag gilt, solange das Studio Keldora nutzt."},
    {"§ 2 Art der Daten und Betroffene",
     "Verarbeitet werden Kontaktdaten (Name, Anschrift, E-Mail-Adresse, Telefonnummer), Projekt- und Termindaten, "
     "Inhalte von E-Mails und WhatsApp-Nachrichten, Vertrags- und Rechnungsdaten sowie Nutzungsdaten der "
     "Teammitglieder. Betroffen sind Kundinnen und Kunden, Interessentinnen und Interessenten, Geschäftspartner "
     "sowie die Teammitglieder des Studios."},
    {"§ 3 Weisungen",
     "Keldora verarbeitet die Daten nur auf dokumentierte Weisung des Studios. Die Weisungen ergeben sich aus diesem "
     "Vertrag und aus den Einstellungen, die das Studio in Keldora vornimmt."},
    {"§ 4 Vertraulichkeit",
     "Wer bei Keldora Zugang zu den Daten hat, ist zur Vertraulichkeit verpflichtet. Der Zugang ist auf das "
     "beschränkt, was für den Betrieb des Dienstes nötig ist."},
    {"§ 5 Technische und organisatorische Maßnahmen",
     "Die Daten werden verschlüsselt übertragen und gespeichert. Passwörter, Zugangsschlüssel und Anmeldecodes "
     "werden nur als Prüfwert abgelegt. Anmeldungen lassen sich mit einem zweiten Faktor schützen, angemeldete "
     "Geräte sind einsehbar und sofort abmeldbar. Sicherungen werden regelmäßig erstellt und geprüft."},
    {"§ 6 Unterauftragsverarbeiter",
     "Keldora setzt Unterauftragsverarbeiter nur für Rechenzentrum, E-Mail-Versand und Zahlungsabwicklung ein und "
     "informiert das Studio vor jedem Wechsel. Das Studio kann einem Wechsel aus wichtigem Grund widersprechen."},
    {"§ 7 Rechte der Betroffenen",
     "Keldora unterstützt das Studio dabei, Anfragen auf Auskunft, Berichtigung, Löschung, Einschränkung und "
     "Datenübertragbarkeit zu beantworten, unter anderem mit dem Export aller Daten des Arbeitsbereichs."},
    {"§ 8 Meldung von Verletzungen",
     "Keldora meldet dem Studio eine Verletzung des Schutzes personenbezogener Daten unverzüglich, spätestens "
     "innerhalb von 24 Stunden nach Bekanntwerden."},
    {"§ 9 Löschung und Rückgabe",
     "Nach dem Ende der Nutzung löscht Keldora die Daten des Arbeitsbereichs, sobald gesetzliche "
     "Aufbewahrungsfristen es erlauben. Vorher kann das Studio alle Daten exportieren."},
};

QString acceptanceText(Database &db, const Caller &caller)
{
    auto acceptance = db.prepare("SELECT a.accepted_at, u.name, a.version FROM dpa_acceptances a "
                                 "JOIN users u ON u.id = a.user_id WHERE a.tenant_id = ? "
                                 "ORDER BY a.version = ? DESC, a.id LIMIT 1");
    acceptance.bind(1, caller.tenantId).bind(2, version);
    if (!acceptance.step())
        return QStringLiteral("Dieser Vertrag ist für den Arbeitsbereich noch nicht angenommen.");
    const QDateTime at = storedDate(acceptance.text(0)).toTimeZone(QTimeZone("Europe/Berlin"));
    return QStringLiteral("Angenommen am %1 um %2 Uhr von %3 (Fassung %4).")
        .arg(QLocale(QLocale::German).toString(at.date(), QStringLiteral("d. MMMM yyyy")),
             at.time().toString(QStringLiteral("HH:mm")), acceptance.text(1), acceptance.text(2));
}

} // namespace

QByteArray pdf(Database &db, const Caller &caller)
{
    const auto settings = workspaceSettings(db, caller.tenantId);
    auto tenant = db.prepare("SELECT name FROM tenants WHERE id = ?");
    tenant.bind(1, caller.tenantId).step();
    QString studio = settings ? settings->workspace.companyName : tenant.text(0);
    if (settings && settings->workspace.contactName)
        studio += QStringLiteral(", vertreten durch ") + *settings->workspace.contactName;
    if (settings && settings->workspace.address)
        studio += u'\n' + *settings->workspace.address;

    PdfDocument document(QStringLiteral("Vertrag zur Auftragsverarbeitung"));
    document.paragraph(QStringLiteral("nach Art. 28 DSGVO, Fassung %1").arg(version));
    document.heading(QStringLiteral("Vertragsparteien"));
    document.paragraph(QStringLiteral("Verantwortlicher (Auftraggeber):\n") + studio);
    document.paragraph(QStringLiteral("Auftragsverarbeiter:\nKeldora, Betreiber des gleichnamigen Dienstes"));
    for (const Section &section : sections) {
        document.heading(QString::fromUtf8(section.heading));
        document.paragraph(QString::fromUtf8(section.text));
    }
    document.heading(QStringLiteral("Annahme"));
    document.paragraph(acceptanceText(db, caller));
    document.note(QStringLiteral("Erstellt vom lokalen Keldora-Testserver; kein Vertrag des gehosteten Dienstes."));
    return document.render();
}

} // namespace KeldoraServer::DataProcessingAgreement
