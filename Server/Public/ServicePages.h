#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QString>

#include <string_view>

namespace KeldoraServer {

class Database;

// The stand-in's own pages for people who are not signed in: the studio's public booking page, the
// page that sets a new password from a mailed link, and the page that plays the phone's part when a
// WhatsApp session is paired.
void installServicePages(httplib::Server &server, Database &db);

namespace ServicePage {

// Answers with a page; no script, no frames, nothing cached, and a form on it sent only to the
// stand-in itself and to `formTargets` besides (sources of a policy: the scheme or the site that a
// sent form is led on to).
void answer(httplib::Response &response, const QByteArray &page, int status = 200, std::string_view formTargets = {});

} // namespace ServicePage

void installPairingPage(httplib::Server &server, Database &db);
void installBookingPage(httplib::Server &server, Database &db);
void installPasswordPage(httplib::Server &server, Database &db);

} // namespace KeldoraServer
