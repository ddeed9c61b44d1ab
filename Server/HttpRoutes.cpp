#include "HttpRoutes.h"

#include "ApiFailure.h"
#include "Assistant/ReaderZone.h"
#include "AssistantRoute.h"
#include "AuthService.h"
#include "BrowserSignIn.h"
#include "DataProcessingAgreement.h"
#include "Database.h"
#include "Export/ExportRoutes.h"
#include "IdempotentReplies.h"
#include "Invitations.h"
#include "LocalPages.h"
#include "Public/CalendarFeed.h"
#include "Public/FormPages.h"
#include "Public/IntegrationIcons.h"
#include "Public/PublicPages.h"
#include "Public/ServicePages.h"
#include "ReplyEncoding.h"
#include "RequestGate.h"
#include "RpcRegistry.h"
#include "ServerOptions.h"
#include "WebHandoff.h"
#include "WorkspaceService.h"

#include <QCryptographicHash>
#include <QUrl>

#include <charconv>
#include <iostream>
#include <optional>
#include <string>

namespace KeldoraServer {

namespace {

constexpr const char *json = "application/json";

void reply(httplib::Response &response, const QByteArray &body, int status = 200)
{
    response.status = status;
    response.set_content(body.constData(), size_t(body.size()), json);
}

// Runs `work`; a refusal becomes the error envelope.
template <class F>
void answer(httplib::Response &response, F &&work)
{
    try {
        work();
    } catch (const ApiFailure &refusal) {
        reply(response, refusal.body(), refusal.status());
    }
}

// Runs `work` alone against the database in one transaction. A refusal (the error envelope or any
// other answer of 400 and above) and every other failure roll it back: only what the work kept on
// purpose through `Database::keepThroughRefusal` outlives it.
template <class F>
void serve(Database &db, httplib::Response &response, F &&work)
{
    answer(response, [&] {
        db.request([&] {
            work();
            return response.status < 400;
        });
    });
}

// Runs `work` on a reading connection, beside other reads and the writer. Work that turns out to
// write (a handler's first write throws ReadOnlyAttempt before anything is changed) runs again on
// the write path.
template <class F>
void serveRead(Database &db, httplib::Response &response, F &&work)
{
    bool writes = false;
    answer(response, [&] {
        try {
            db.read(work);
        } catch (const ReadOnlyAttempt &) {
            writes = true;
        }
    });
    if (writes)
        serve(db, response, work);
}

QString addressOf(const httplib::Request &request)
{
    return QString::fromStdString(request.remote_addr);
}

// The id of a record named in an address; digits past 64 bits name no record.
qint64 idInPath(const std::string &digits)
{
    qint64 id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw ApiFailure::notFound(QStringLiteral("Nicht gefunden."));
    return id;
}

// The request's idempotency key, none without the header; a header that holds no valid key (an
// empty one among them) or comes twice is refused. The key is read whole, as it came: the library's
// reader of one header value stops at a NUL, which would leave its prefix.
std::optional<QString> idempotencyKeyOf(const httplib::Request &request)
{
    const auto keys = request.headers.equal_range("Idempotency-Key");
    if (keys.first == keys.second)
        return std::nullopt;
    const std::string &key = keys.first->second;
    if (std::next(keys.first) != keys.second || !IdempotentReplies::isValidKey(key))
        throw IdempotentReplies::invalidKey();
    return QString::fromStdString(key);
}

// Runs `write` once per workspace, user and the request's idempotency key, a repeat getting the first
// reply (IdempotentReplies); every time for a request without a key.
QByteArray oncePerKey(const IdempotentReplies &replies, const httplib::Request &request, const Caller &caller,
                      const QString &operation, QByteArrayView body, const std::function<QByteArray()> &write)
{
    const std::optional<QString> key = idempotencyKeyOf(request);
    if (!key)
        return write();
    return replies.once(caller.tenantId, caller.userId, *key, operation, body, write);
}

// What a repeat of an upload must match besides its path: the file's name and bytes, as one digest,
// so that the file is not copied once more to be compared.
QByteArray uploadDigest(const std::string &name, const std::string &content)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(name);
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(content);
    return hash.result();
}

QString contentDisposition(const QString &name)
{
    QString safe = name;
    safe.replace(u'"', u'_');
    return QStringLiteral("attachment; filename=\"%1\"; filename*=UTF-8''%2")
        .arg(safe, QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

// A sign-in page's form leads on to the program, through its own scheme.
void answerBrowser(httplib::Response &response, const BrowserSignIn::Answer &answer)
{
    if (!answer.redirect.isEmpty()) {
        response.set_header("Cache-Control", "no-store");
        response.set_redirect(answer.redirect.toStdString(), answer.status);
        return;
    }
    ServicePage::answer(response, answer.page, answer.status, "keldora:");
}

void answerPage(httplib::Response &response, const LocalPage &page)
{
    ServicePage::answer(response, page.html, page.status);
}

// The pages behind the links the stand-in hands out: the web hand-off and an invitation. Their
// one-time tokens travel in the query or the form, never in the logged path.
void installLinkPages(httplib::Server &server, Database &db)
{
    server.Get("/web/uebergabe", [&db](const httplib::Request &request, httplib::Response &response) {
        serve(db, response, [&] {
            answerPage(response, WebHandoff::redeem(db, QString::fromStdString(request.get_param_value("token"))));
        });
    });
    server.Get("/einladung", [&db](const httplib::Request &request, httplib::Response &response) {
        serveRead(db, response, [&] {
            answerPage(response, Invitations::page(db, QString::fromStdString(request.get_param_value("token"))));
        });
    });
    server.Post("/einladung", [&db](const httplib::Request &request, httplib::Response &response) {
        serve(db, response, [&] {
            answerPage(response,
                       Invitations::accept(db, QString::fromStdString(request.get_param_value("token")),
                                           QString::fromStdString(request.get_param_value("password"))));
        });
    });
}

// The local stand-in of an identity provider's pages; it signs in demo accounts only, so it is
// there only while demo data is on.
void installBrowserSignIn(httplib::Server &server, const std::shared_ptr<BrowserSignIn> &browser)
{
    server.Get(R"(/api/auth/(google|apple)/start)",
               [browser](const httplib::Request &request, httplib::Response &response) {
                   answer(response, [&] {
                       answerBrowser(response,
                                     browser->start(QString::fromStdString(request.matches[1]),
                                                    QString::fromStdString(request.get_param_value("app"))));
                   });
               });
    server.Post(
        R"(/api/auth/(google|apple)/approve)", [browser](const httplib::Request &request, httplib::Response &response) {
            BrowserSignIn::Form form;
            for (const auto &[name, value] : request.params)
                form.insert(QString::fromStdString(name), QString::fromStdString(value));
            answer(response, [&] {
                answerBrowser(response,
                              browser->approve(QString::fromStdString(request.matches[1]), form, addressOf(request)));
            });
        });
}

} // namespace

void installRoutes(httplib::Server &server, Services services)
{
    Database &db = services.database;
    AuthService &auth = services.auth;

    server.set_pre_routing_handler([gate = RequestGate(AllowedHosts(services.options.host), db, auth)](
                                       const httplib::Request &request, httplib::Response &response) {
        leaveOutBrotli(request);
        // Every answer is read as the type it names, and no address (which may hold a page's token)
        // goes along to a site that a page links to.
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_header("Referrer-Policy", "no-referrer");
        return gate(request, response);
    });
    // The gate refuses larger bodies before they are read; this holds for any it lets through.
    server.set_payload_max_length(BodyLimits::upload);
    // A connection holds a thread while it is kept alive: enough threads for many clients at once,
    // and for writers waiting for the write lock beside them (httplib owns the pool it asks for).
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_keep_alive_max_count(100);

    // The sign-in steps take the database lock themselves, so that a password is hashed without it.
    const auto signInPost = [&](const char *path,
                                QByteArray (AuthService::*step)(QByteArrayView, const QString &address)) {
        server.Post(path, [&auth, step](const httplib::Request &request, httplib::Response &response) {
            answer(response,
                   [&] { reply(response, (auth.*step)(withinLimit(request, BodyLimits::small), addressOf(request))); });
        });
    };
    signInPost("/api/v1/auth/login", &AuthService::login);
    signInPost("/api/v1/auth/mfa", &AuthService::verifySecondFactor);
    signInPost("/api/v1/auth/mfa-email", &AuthService::sendEmailCode);
    const auto authPost = [&](const char *path, QByteArray (AuthService::*operation)(QByteArrayView)) {
        server.Post(path, [&db, &auth, operation](const httplib::Request &request, httplib::Response &response) {
            serve(db, response, [&] { reply(response, (auth.*operation)(withinLimit(request, BodyLimits::small))); });
        });
    };
    authPost("/api/v1/auth/exchange", &AuthService::exchange);
    server.Post("/api/v1/auth/refresh", [&db, &auth](const httplib::Request &request, httplib::Response &response) {
        serve(db, response, [&] {
            reply(response, auth.refresh(withinLimit(request, BodyLimits::small), idempotencyKeyOf(request)));
        });
    });
    server.Post("/api/v1/auth/logout", [&db, &auth](const httplib::Request &request, httplib::Response &response) {
        serve(db, response, [&] {
            auth.logout(auth.authenticate(request.get_header_value("Authorization")));
            reply(response, "{}");
        });
    });

    if (services.options.seedDemo)
        installBrowserSignIn(server, std::make_shared<BrowserSignIn>(auth));
    installLinkPages(server, db);

    installServicePages(server, db);

    server.Get("/api/v1/meta", [services](const httplib::Request &request, httplib::Response &response) {
        serveRead(services.database, response, [&] {
            reply(response,
                  services.workspace.meta(services.auth.authenticate(request.get_header_value("Authorization"))));
        });
    });
    server.Get("/api/v1/app-version", [services](const httplib::Request &, httplib::Response &response) {
        reply(response, services.workspace.appVersion());
    });

    // A call with an idempotency key runs on the write path, where its earlier reply is looked up
    // and the new one kept in the same transaction as the write.
    const auto replies = std::make_shared<IdempotentReplies>(services.database);
    server.Post(R"(/api/v1/rpc/([A-Za-z]+\.[A-Za-z]+))",
                [services, replies](const httplib::Request &request, httplib::Response &response) {
                    const QString operation = QString::fromStdString(request.matches[1]);
                    const ReaderZone zone(QByteArray::fromStdString(request.get_header_value("X-Time-Zone")));
                    if (!request.has_header("Idempotency-Key")) {
                        serveRead(services.database, response, [&] {
                            const Caller caller = services.auth.authenticate(request.get_header_value("Authorization"));
                            reply(response,
                                  services.rpc.call(operation, caller, withinLimit(request, BodyLimits::rpc)));
                        });
                        return;
                    }
                    serve(services.database, response, [&] {
                        const Caller caller = services.auth.authenticate(request.get_header_value("Authorization"));
                        const QByteArrayView body = withinLimit(request, BodyLimits::rpc);
                        reply(response, oncePerKey(*replies, request, caller, operation, body, [&] {
                                  return services.rpc.call(operation, caller, body);
                              }));
                    });
                });

    installAssistantRoute(server, db, auth);

    // An upload with an idempotency key is stored once, like an RPC write.
    const auto upload = [services, replies](bool intoProject, const httplib::Request &request,
                                            httplib::Response &response) {
        serve(services.database, response, [&] {
            const Caller caller = services.auth.authenticate(request.get_header_value("Authorization"));
            const std::optional<qint64> projectId =
                intoProject ? std::optional(idInPath(request.matches[1])) : std::nullopt;
            if (!request.has_file("file"))
                throw ApiFailure::badRequest(QStringLiteral("Die Anfrage enthält keine Datei."));
            const auto file = request.get_file_value("file");
            if (file.content.size() > BodyLimits::uploadFile)
                throw bodyTooLarge(BodyLimits::uploadFile);
            reply(response,
                  oncePerKey(*replies, request, caller, QString::fromStdString(request.path),
                             uploadDigest(file.filename, file.content), [&] {
                                 return services.workspace.storeFile(caller, projectId,
                                                                     QString::fromStdString(file.filename),
                                                                     QByteArray::fromStdString(file.content));
                             }));
        });
    };
    server.Post("/api/anlagen", [upload](const httplib::Request &request, httplib::Response &response) {
        upload(false, request, response);
    });
    server.Post(R"(/api/projekte/(\d+)/files)", [upload](const httplib::Request &request, httplib::Response &response) {
        upload(true, request, response);
    });
    const auto download = [services](const httplib::Request &request, httplib::Response &response) {
        serveRead(services.database, response, [&] {
            const Caller caller = services.auth.authenticate(request.get_header_value("Authorization"));
            const auto file = services.workspace.file(caller, idInPath(request.matches[1]));
            response.set_content(file.content.constData(), size_t(file.content.size()), "application/octet-stream");
            response.set_header("Content-Disposition", contentDisposition(file.name).toStdString());
        });
    };
    // The data-processing agreement of the caller's workspace, as every member may save it.
    server.Get("/api/avv/pdf", [services](const httplib::Request &request, httplib::Response &response) {
        serveRead(services.database, response, [&] {
            const Caller caller = services.auth.authenticate(request.get_header_value("Authorization"));
            const QByteArray pdf = DataProcessingAgreement::pdf(services.database, caller);
            response.set_content(pdf.constData(), size_t(pdf.size()), "application/pdf");
            response.set_header("Content-Disposition",
                                contentDisposition(QStringLiteral("keldora-AVV.pdf")).toStdString());
        });
    });
    server.Get(R"(/api/anlagen/(\d+))", download);
    server.Get(R"(/api/files/(\d+))", download);

    installPublicPages(server, db);
    installCalendarFeed(server, db);
    installIntegrationIcons(server);
    installFormPages(server, db);
    installExports(server, db, auth);

    // The library answers a request it cannot read (a header line beyond its 8 KiB, say) with 400
    // before any route sees it; only a path that names nothing is not found.
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (!response.body.empty())
            return;
        const ApiFailure failure = response.status == 400
            ? ApiFailure::badRequest(QStringLiteral("Die Anfrage konnte nicht gelesen werden: eine ihrer Kopfzeilen "
                                                    "(etwa der Schlüssel im Feld „Idempotency-Key“) ist zu lang oder "
                                                    "fehlerhaft. Sie wurde nicht ausgeführt."))
            : ApiFailure::notFound(QStringLiteral("Nicht gefunden."));
        reply(response, failure.body(), response.status);
    });
    server.set_exception_handler([](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            std::cerr << "keldora-server: " << e.what() << std::endl;
        }
        reply(response,
              ApiFailure(500, QStringLiteral("internal"), QStringLiteral("Interner Fehler des Servers.")).body(), 500);
    });
    // One line per request; never headers or bodies, which carry tokens, but the tables whose rows the
    // request changed ("POST /api/v1/rpc/tasks.create 200 changed tasks,project_activity"). The line
    // goes out as one write, so that the lines of requests served at once never run into each other.
    server.set_logger([](const httplib::Request &request, const httplib::Response &response) {
        std::string line = request.method + ' ' + request.path + ' ' + std::to_string(response.status);
        if (const QStringList changed = Database::takeTablesChangedHere(); !changed.isEmpty())
            line += " changed " + changed.join(u',').toStdString();
        std::cout << line + '\n' << std::flush;
    });
}

} // namespace KeldoraServer
