#pragma once

#include "KeldoraAPI/Operations/Caldav/CaldavSave.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QUrl;

namespace Keldora {

// The subscription link for the desktop's calendar: every "https://" and "http://" turned into
// "webcal://", so that a calendar subscribes to it where a browser would download it; none when the
// result is no address.
std::optional<QUrl> webcalAddress(const QString &icsUrl);

// A calendar offered by the last connection test.
struct OfferedCalendar {
    QString name;
    QString url;
};

// The CalDAV account as the form edits it; the pane keeps it over reloads of the settings.
struct CaldavForm {
    using Account = Components::Schemas::Settings::CalendarPayload::CaldavPayload;
    using Body = Operations::CaldavSave::InputBody::JsonPayload;

    QString server;
    QString user;
    QString password;
    QString calendar;
    bool enabled = true;
    bool loaded = false;
    QList<OfferedCalendar> calendars;
    // Shows the calendars of the last test in the section on screen: the section built last, since a
    // reload builds it anew while a test may run.
    std::function<void()> showCalendars;

    // Takes the stored account once; later loads leave what is typed alone.
    void fill(const std::optional<Account> &account);
    bool canTest() const { return !server.isEmpty() && !password.isEmpty(); }
    bool canSave() const { return !server.isEmpty(); }
    // What "caldav.save" is sent; an empty password is left out, so that the stored one stays.
    Body body() const;
    // The detail of a test's result: "<n> Kalender gefunden." for a success without a message.
    static std::optional<QString> testDetail(bool ok, const std::optional<QString> &error, qsizetype found);
};

// The footer of the CalDAV section: the account's sync error, or when it last synced, or the hint.
QString caldavFooter(const std::optional<CaldavForm::Account> &account);

} // namespace Keldora
