#include "TemplateVariables.h"

namespace KeldoraServer {

namespace {

const TemplateVariable variables[] = {
    {"Kunde", "kunde.name", "Name"},
    {"Kunde", "kunde.vorname", "Vorname"},
    {"Kunde", "partner.name", "Partner / 2. Person"},
    {"Kunde", "kunde.email", "E-Mail"},
    {"Kunde", "kunde.telefon", "Telefon"},
    {"Projekt", "projekt.titel", "Projekttitel"},
    {"Projekt", "projekt.datum", "Datum"},
    {"Projekt", "projekt.ort", "Ort"},
    {"Studio", "studio.name", "Studioname"},
    {"Studio", "studio.email", "Studio-E-Mail"},
    {"Studio", "absender.name", "Dein Name"},
};

} // namespace

std::span<const TemplateVariable> templateVariables()
{
    return variables;
}

} // namespace KeldoraServer
