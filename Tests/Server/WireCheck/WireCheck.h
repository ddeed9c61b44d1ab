#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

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

// A text of an operation's request as the description gives it: the steps that lead to it from the
// body (a key, "[]" for an array's items, "*" for a map's values), its maxLength and its pattern. The
// texts of enumerations and the values of a map, which stand under keys of the caller's, are none.
struct RequestText {
    QString operation; // "/rpc/contacts.create"
    QStringList steps; // {"specialDates", "[]", "label"}
    std::optional<qint64> maxLength;
    QString pattern;

    // The key the text stands under.
    QString key() const;
    // A request body that holds `text` where this text stands, and nothing else.
    QByteArray bodyHolding(const QString &text) const;
};
QList<RequestText> requestTexts();

// Every operation's path ("/rpc/contacts.list").
QStringList operations();
// Whether the operation of `path` names the shared Idempotency-Key header, and the statuses it names.
bool namesIdempotencyKey(const QString &path);
QStringList statuses(const QString &path);
// The part of the description that `reference` points to ("#/components/parameters/IdempotencyKey").
QJsonObject described(const QString &reference);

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
