#include "DocumentPresets.h"

namespace KeldoraServer {

namespace {

DocumentPreset preset(const char *key, const char *name, const char *blocksJson)
{
    DocumentPreset preset{.key = QString::fromUtf8(key), .name = QString::fromUtf8(name), .blocks = {}};
    const auto blocks = KeldoraAPI::JSONValue::fromJson(blocksJson);
    for (const auto &block : *blocks.asArray())
        preset.blocks.append(*block.asObject());
    return preset;
}

} // namespace

const QList<DocumentPreset> &sectionPresets()
{
    static const QList<DocumentPreset> presets{
        preset("leistungen", "Leistungen", R"([
            {"id":"p-l1","type":"subheading","text":"Das ist enthalten","align":"left"},
            {"id":"p-l2","type":"checklist","items":["Vorgespräch und Planung","Begleitung am Tag","Bearbeitete Bilder in voller Auflösung","Online-Galerie zum Teilen"]}])"),
        preset("preise", "Preise", R"([
            {"id":"p-p1","type":"subheading","text":"Dein Paket","align":"left"},
            {"id":"p-p2","type":"priceTable","rows":[{"label":"Reportage","desc":"Begleitung bis zu 8 Stunden","amount":"2.400,00 €"},{"label":"Album","desc":"30 × 30 cm, 40 Seiten","amount":"450,00 €"}],"totalLabel":"Gesamt","total":"2.850,00 €"}])"),
        preset("zahlung", "Zahlung", R"([
            {"id":"p-z1","type":"subheading","text":"Zahlung","align":"left"},
            {"id":"p-z2","type":"text","text":"30 % Anzahlung bei Buchung, der Rest 14 Tage nach dem Termin.","align":"left"}])"),
        preset("unterschrift", "Unterschriften", R"([
            {"id":"p-u1","type":"divider"},
            {"id":"p-u2","type":"columns","columns":[[{"id":"p-u3","type":"signature","label":"Unterschrift Auftraggeber"}],[{"id":"p-u4","type":"signature","label":"Unterschrift Fotograf:in"}]]}])"),
        preset("stimmen", "Kundenstimmen", R"([
            {"id":"p-s1","type":"quote","text":"Wir schauen uns die Bilder jede Woche an – danke für diesen Tag!","caption":"Johanna & Max"},
            {"id":"p-s2","type":"rating","rating":5,"align":"center"}])"),
    };
    return presets;
}

const QList<DocumentPreset> &starterDocuments()
{
    static const QList<DocumentPreset> starters{
        preset("vertrag_hochzeit", "Fotografievertrag Hochzeit", R"([
            {"id":"s-h1","type":"heading","text":"Fotografievertrag","align":"center"},
            {"id":"s-h2","type":"text","text":"zwischen {{studio.name}} und {{kunde.name}} für {{projekt.titel}} am {{projekt.datum}} in {{projekt.ort}}.","align":"center"},
            {"id":"s-h3","type":"subheading","text":"1. Leistungen","align":"left"},
            {"id":"s-h4","type":"checklist","items":["Begleitung des Hochzeitstags","Bearbeitung und Auswahl der Bilder","Online-Galerie"]},
            {"id":"s-h5","type":"subheading","text":"2. Vergütung","align":"left"},
            {"id":"s-h6","type":"text","text":"Die Vergütung richtet sich nach dem gebuchten Paket. 30 % sind bei Unterschrift fällig.","align":"left"},
            {"id":"s-h7","type":"subheading","text":"3. Nutzungsrechte","align":"left"},
            {"id":"s-h8","type":"text","text":"Das Brautpaar erhält das einfache Nutzungsrecht für private Zwecke.","align":"left"},
            {"id":"s-h9","type":"signature","label":"Unterschrift Auftraggeber"}])"),
        preset("vertrag_shooting", "Shooting-Vertrag", R"([
            {"id":"s-s1","type":"heading","text":"Vereinbarung zum Fotoshooting","align":"left"},
            {"id":"s-s2","type":"text","text":"{{kunde.name}} bucht bei {{studio.name}} ein Shooting ({{projekt.titel}}).","align":"left"},
            {"id":"s-s3","type":"callout","calloutKind":"info","text":"Absage","info":"Bis 7 Tage vorher kostenfrei, danach 50 % des Honorars."},
            {"id":"s-s4","type":"signature","label":"Unterschrift Auftraggeber"}])"),
        preset("leer", "Leeres Dokument", "[]"),
    };
    return starters;
}

} // namespace KeldoraServer
