#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Checks request and reply bodies of the RPC operations against the API description itself, read as
// plain JSON: nothing of the generated code takes part, so a fault of the generator in a key name, a
// type or an enumeration text fails here even where client and stand-in agree on it.
namespace KeldoraTest::WireCheck {

// Whether the description has the operation of `path`.
bool describes(const QString &path);
// What a request body to `path` ("/rpc/contacts.list", or the full "/api/v1/rpc/…") holds that the
// description does not allow; empty when the body fits.
QStringList requestViolations(const QString &path, const QByteArray &body);
// The same for a reply with `status` to a request to `path`.
QStringList replyViolations(const QString &path, int status, const QByteArray &body);

// While one lives, a request past the description's bounds (a length, a pattern, a range) fits, for a
// test that sends such requests on purpose to see the server refuse them; everything else is checked.
class RequestsPastBounds {
public:
    RequestsPastBounds();
    ~RequestsPastBounds();
    RequestsPastBounds(const RequestsPastBounds &) = delete;
    RequestsPastBounds &operator=(const RequestsPastBounds &) = delete;
};

// Fails the running test with each of `violations`.
void expectFits(const QStringList &violations);

} // namespace KeldoraTest::WireCheck
