#include "Public/FormPages.h"

#include "ApiFailure.h"
#include "Database.h"
#include "Handlers/FieldRules.h"
#include "Handlers/FormSubmissions.h"
#include "Handlers/Questionnaires.h"
#include "Public/FormPageHtml.h"
#include "Public/ThemeStyles.h"

#include <QRegularExpression>
#include <QUrl>

namespace KeldoraServer {

namespace {

using namespace FormPageHtml;

// The site of the address a sent form is led on to, as a source of a policy ("https://studio.example.org");
// empty for none, and for an address that cannot stand in a policy as it is written.
std::string siteOf(const QString &address)
{
    static const QRegularExpression site(QStringLiteral("^https?://[A-Za-z0-9.:\\[\\]-]+$"));
    const QString origin =
        QUrl(address)
            .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
            .toString(QUrl::FullyEncoded);
    return site.match(origin).hasMatch() ? origin.toStdString() : std::string();
}

// Pages run only the script of their show-if rules, from their own origin, and show images only over
// https; their forms are sent to the stand-in, and led on only to `leadsTo` (a form's own thank-you
// address); only a form's embedded page may be framed by other sites.
void sendPage(httplib::Response &response, const QByteArray &page, int status, bool embeddable,
              const QString &leadsTo = {})
{
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    const std::string site = siteOf(leadsTo);
    response.set_header(
        "Content-Security-Policy",
        std::string("default-src 'none'; script-src 'self'; style-src 'unsafe-inline'; img-src https: data:; "
                    "form-action 'self'")
            + (site.empty() ? "" : " " + site) + "; frame-ancestors " + (embeddable ? "*" : "'none'"));
    response.set_content(page.constData(), size_t(page.size()), "text/html; charset=utf-8");
}

QByteArray notFoundPage()
{
    return messagePage(
        QStringLiteral("Nicht gefunden"),
        QStringLiteral("Diese Seite gibt es nicht (mehr). Bitte frag beim Studio nach dem aktuellen Link."));
}

QMultiMap<QString, QString> postedFields(const httplib::Request &request)
{
    QMultiMap<QString, QString> posted;
    for (const auto &[name, value] : request.params)
        posted.insert(QString::fromStdString(name), QString::fromStdString(value));
    return posted;
}

FormPage formLook(Database &db, const PublicForm &form, const QString &error)
{
    return {.title = form.name,
            .description = form.description,
            .accentColor = form.accentColor,
            .submitLabel = form.submitLabel,
            .error = error,
            .consentsHtml = consents(form.privacyConsentHtml, form.trackingConsent, form.trackingConsentText),
            .themeStyles = themeStyles(db, form.tenantId)};
}

// The studio's own address that a sent form leads on to, where it has one and is not embedded in
// another site; empty for the stand-in's thank-you page.
QString thanksAddress(const PublicForm &form, bool embedded)
{
    return embedded ? QString() : form.redirectUrl;
}

// The thank-you page of a form, where a submission is sent on to, so that reloading it sends nothing again.
void serveThanks(Database &db, const httplib::Request &request, httplib::Response &response, bool embedded)
{
    const QString workspace = QString::fromStdString(request.matches[1]);
    const QString slug = QString::fromStdString(request.matches[2]);
    db.read([&] {
        const std::optional<PublicForm> form = publicForm(db, workspace, slug);
        if (!form)
            sendPage(response, notFoundPage(), 404, embedded);
        else
            sendPage(response, messagePage(form->name, form->successMessage), 200, embedded);
    });
}

void serveForm(Database &db, const httplib::Request &request, httplib::Response &response, bool embedded)
{
    const QString workspace = QString::fromStdString(request.matches[1]);
    const QString slug = QString::fromStdString(request.matches[2]);
    const bool posting = request.method == "POST";
    db.write([&] {
        const std::optional<PublicForm> form = publicForm(db, workspace, slug);
        if (!form) {
            sendPage(response, notFoundPage(), 404, embedded);
            return;
        }
        if (!posting) {
            sendPage(response, formPage(formLook(db, *form, {}), form->fields, {}), 200, embedded,
                     thanksAddress(*form, embedded));
            return;
        }
        const QMultiMap<QString, QString> posted = postedFields(request);
        const Submission submission{.answers = answersOf(form->fields, posted),
                                    .privacyAccepted = posted.contains(QStringLiteral("_privacy")),
                                    .trackingAccepted =
                                        form->trackingConsent && posted.contains(QStringLiteral("_tracking"))};
        try {
            submitForm(db, *form, submission);
        } catch (const ApiFailure &refusal) {
            sendPage(response, formPage(formLook(db, *form, refusal.message()), form->fields, submission.answers), 400,
                     embedded, thanksAddress(*form, embedded));
            throw;
        }
        if (const QString thanks = thanksAddress(*form, embedded); !thanks.isEmpty()) {
            response.set_redirect(thanks.toStdString(), 303);
            return;
        }
        response.set_header("Cache-Control", "no-store");
        response.set_redirect(request.path + "/danke", 303);
    });
}

// Runs `work` in one transaction; a refusal (whose page `work` has written) keeps nothing.
template <class F>
void refusable(F &&work)
{
    try {
        work();
    } catch (const ApiFailure &) {
    }
}

void serveQuestionnaire(Database &db, const httplib::Request &request, httplib::Response &response)
{
    const QString token = QString::fromStdString(request.matches[1]);
    const bool posting = request.method == "POST";
    db.write([&] {
        const auto questionnaire = posting ? sentQuestionnaire(db, token) : openQuestionnaire(db, token);
        if (!questionnaire) {
            sendPage(response, notFoundPage(), 404, false);
            return;
        }
        const QString thanks = QStringLiteral("Vielen Dank! Deine Antworten sind angekommen.");
        if (questionnaire->answered) {
            sendPage(response, messagePage(questionnaire->title, thanks), 200, false);
            return;
        }
        const FormPage look{.title = questionnaire->title,
                            .description = {},
                            .accentColor = {},
                            .submitLabel = QStringLiteral("Antworten senden"),
                            .error = {},
                            .consentsHtml = {},
                            .themeStyles = themeStyles(db, questionnaire->tenantId)};
        if (!posting) {
            sendPage(response, formPage(look, questionnaire->fields, {}), 200, false);
            return;
        }
        const KeldoraAPI::JSONObject answers = answersOf(questionnaire->fields, postedFields(request));
        try {
            answerQuestionnaire(db, *questionnaire, answers);
        } catch (const ApiFailure &refusal) {
            FormPage refused = look;
            refused.error = refusal.message();
            sendPage(response, formPage(refused, questionnaire->fields, answers), 400, false);
            throw;
        }
        // Its page thanks from now on; reloading that sends nothing again.
        response.set_header("Cache-Control", "no-store");
        response.set_redirect(request.path, 303);
    });
}

// Another form tool posts a submission as one JSON object of answers keyed by field id; it has asked
// for the visitor's consent itself.
void serveInbound(Database &db, const httplib::Request &request, httplib::Response &response)
{
    const QString token = QString::fromStdString(request.matches[1]);
    try {
        db.write([&] {
            const std::optional<PublicForm> form = formOfInboundToken(db, token);
            if (!form)
                throw ApiFailure::notFound(QStringLiteral("Unbekannter Eingang."));
            const KeldoraAPI::JSONValue body = KeldoraAPI::JSONValue::fromJson(QByteArray::fromStdString(request.body));
            if (!body.asObject())
                throw ApiFailure::badRequest(QStringLiteral("Erwartet wird ein JSON-Objekt mit den Antworten."));
            submitForm(db, *form, {.answers = *body.asObject(), .privacyAccepted = true, .trackingAccepted = false});
        });
        response.set_content("{\"ok\":true}", "application/json");
    } catch (const ApiFailure &refusal) {
        const QByteArray body = refusal.body();
        response.status = refusal.status();
        response.set_content(body.constData(), size_t(body.size()), "application/json");
    }
}

} // namespace

void installFormPages(httplib::Server &server, Database &db)
{
    const auto form = [&db](bool embedded) {
        return [&db, embedded](const httplib::Request &request, httplib::Response &response) {
            refusable([&] { serveForm(db, request, response, embedded); });
        };
    };
    const char *formPath = R"(/f/([A-Za-z0-9-]+)/([A-Za-z0-9-]+))";
    const char *embedPath = R"(/embed/f/([A-Za-z0-9-]+)/([A-Za-z0-9-]+))";
    server.Get(formPath, form(false));
    server.Post(formPath, form(false));
    server.Get(embedPath, form(true));
    server.Post(embedPath, form(true));
    const auto thanks = [&db](bool embedded) {
        return [&db, embedded](const httplib::Request &request, httplib::Response &response) {
            serveThanks(db, request, response, embedded);
        };
    };
    // Appended in place: GCC 12 sees a temporary string's move past its end in `+`, compiled alone.
    const auto thanksPath = [](std::string path) { return path.append("/danke"); };
    server.Get(thanksPath(formPath), thanks(false));
    server.Get(thanksPath(embedPath), thanks(true));

    const auto questionnaire = [&db](const httplib::Request &request, httplib::Response &response) {
        refusable([&] { serveQuestionnaire(db, request, response); });
    };
    server.Get(fieldRulesPath, [](const httplib::Request &, httplib::Response &response) {
        const QByteArray &script = fieldRulesScript();
        response.set_header("Cache-Control", "no-cache");
        response.set_content(script.constData(), size_t(script.size()), "text/javascript; charset=utf-8");
    });
    server.Get(R"(/q/([A-Za-z0-9_-]+))", questionnaire);
    server.Post(R"(/q/([A-Za-z0-9_-]+))", questionnaire);
    server.Post(
        R"(/api/formulare/eingang/([A-Za-z0-9_-]+))",
        [&db](const httplib::Request &request, httplib::Response &response) { serveInbound(db, request, response); });
}

} // namespace KeldoraServer
