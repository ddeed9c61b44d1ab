#pragma once

#include "KeldoraKit/KeldoAI/KeldoAIEvent.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QObject;

namespace KeldoraKit {

class AuthClient;

namespace KeldoAI {

// Takes one event; false stops the answer (the transfer is cancelled).
using EventSink = std::function<bool(const Event &event)>;

// Sends one request to the assistant's stream (POST "api/ai" beside the server's RPC base, with the
// session's bearer token) and hands every event to `sink` as soon as its line has arrived. Returns
// when the answer ends, when the sink stops it, or when `owner` goes away (both cancel the
// transfer). Fails with the session-expired error without a session, APIError::offline() when the
// server cannot be reached, for a refused request with APIError {status, "ai", the reply's
// "error" text or "Keldo AI ist gerade nicht erreichbar."} (status 0 for a reply that is no HTTP: the
// connection closed before a status line, or something else came back), and for a transfer that breaks off or times
// out after a 2xx status with APIError {502, "ai", ...}: the events before the break were partial.
QCoro::Task<> stream(QNetworkAccessManager *network, std::shared_ptr<AuthClient> auth, QUrl server,
                     KeldoraAPI::JSONValue body, const QObject *owner, EventSink sink);

// Runs one request to its end and returns the answer's text before its block of actions, trimmed.
// An error event fails with APIError {400, "ai", its text}.
QCoro::Task<QString> text(QNetworkAccessManager *network, std::shared_ptr<AuthClient> auth, QUrl server,
                          KeldoraAPI::JSONValue body);

} // namespace KeldoAI
} // namespace KeldoraKit
