#pragma once

#include "KeldoraAPI/Schemas/Settings.h"

#include <QString>

namespace KeldoraServer {

class Database;

// The workspace's settings document, which the settings operations change in place: read it (a
// workspace without one is not_found), change it and write it back within one operation.
Components::Schemas::Settings readSettings(Database &db, qint64 tenantId);
void writeSettings(Database &db, qint64 tenantId, const Components::Schemas::Settings &settings);

template <class Change>
void changeSettings(Database &db, qint64 tenantId, Change &&change)
{
    Components::Schemas::Settings settings = readSettings(db, tenantId);
    change(settings);
    writeSettings(db, tenantId, settings);
}

// Switches off a connection that the settings document marks with a flag (`flag` picks it out of the
// settings); whether it was on.
template <class Flag>
bool switchOffConnection(Database &db, qint64 tenantId, Flag &&flag)
{
    bool wasOn = false;
    changeSettings(db, tenantId, [&](Components::Schemas::Settings &settings) {
        bool &on = flag(settings);
        wasOn = on;
        on = false;
    });
    return wasOn;
}

// The next free id of the records in a list of the settings documents (`listPath` a JSON path literal
// of the handlers, such as "$.emailAccounts"). Ids count across all workspaces, so that another
// workspace's id is never one of the caller's.
qint64 nextSettingsId(Database &db, const char *listPath);

// What the settings record shows beside its document: the subscribed calendar feeds (rows of their
// own, which the calendar reads too) and the address of the stand-in's public booking page.
void addLiveSettings(Database &db, qint64 tenantId, Components::Schemas::Settings &settings);

} // namespace KeldoraServer
