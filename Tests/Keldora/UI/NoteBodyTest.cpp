#include "UI/Alerts.h"
#include "UI/NoteBody.h"
#include "UI/NoteBodyModel.h"
#include "UI/NoteColumn.h"
#include "UI/NoteDrafts.h"

#include "Support/TestScreenContext.h"

#include "KeldoraKit/APIClientFactory.h"
#include "KeldoraKit/Models.h"
#include "KeldoraKit/WriteKeyMiddleware.h"
#include "KeldoraKit/WriteKeys.h"

#include "KeldoraAPI/Runtime/NetworkTransport.h"

#include "Support/Await.h"
#include "Support/FieldPrinter.h"
#include "Support/Printers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <qcorotimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

using namespace Keldora::UI;
using KeldoraAPI::HTTPBody;
using KeldoraAPI::HTTPExchange;
using KeldoraAPI::HTTPFields;
using KeldoraAPI::HTTPRequest;
using KeldoraTest::await;

// Readable failures: texts as UTF-8.
namespace {

struct Reply {
    int status = 200;
    QByteArray body = R"({"result":{}})";
    std::exception_ptr failure;
};

QCoro::Task<HTTPExchange> answer(Reply reply, std::chrono::milliseconds delay)
{
    if (delay.count() > 0)
        co_await QCoro::sleepFor(delay);
    if (reply.failure)
        std::rethrow_exception(reply.failure);
    HTTPFields fields;
    fields.set("Content-Type", "application/json; charset=utf-8");
    co_return HTTPExchange{{reply.status, fields}, HTTPBody(reply.body)};
}

// Answers the queued replies in order (success when none is left) and keeps what was sent.
class StubTransport final : public KeldoraAPI::ClientTransport {
public:
    QList<Reply> replies;
    QList<QJsonObject> sent;
    QStringList paths;
    std::chrono::milliseconds delay{0};

    QCoro::Task<HTTPExchange> send(HTTPRequest request, std::optional<HTTPBody> body, QUrl, QString) override
    {
        paths.append(request.path);
        sent.append(QJsonDocument::fromJson(body ? body->bytes() : QByteArray()).object());
        return answer(replies.isEmpty() ? Reply() : replies.takeFirst(), delay);
    }
};

class NoteBodyTest : public testing::Test {
protected:
    std::unique_ptr<NoteBodyModel> makeModel(QString body = QStringLiteral("Alter Text"))
    {
        return std::make_unique<NoteBodyModel>(client, 7, std::move(body));
    }

    QJsonObject expectedBody(const QString &text) const
    {
        return QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("body"), text}};
    }

    std::shared_ptr<StubTransport> transport = std::make_shared<StubTransport>();
    // The writes the server accepted, as the application hears of them to reload the screens of notes.
    int reloads = 0;
    std::shared_ptr<KeldoraKit::WriteKeys> keys = [this] {
        auto written = std::make_shared<KeldoraKit::WriteKeys>();
        written->setOnAccepted([this](const QString &) { ++reloads; });
        return written;
    }();
    Client client{QUrl(QStringLiteral("http://127.0.0.1/api/v1")),
                  KeldoraKit::APIClientFactory::configuration(),
                  transport,
                  {std::make_shared<KeldoraKit::WriteKeyMiddleware>(keys)}};
};

TEST_F(NoteBodyTest, EditingStartsWithTheNotesText)
{
    const auto model = makeModel();
    EXPECT_FALSE(model->isEditing());
    EXPECT_FALSE(model->canSave());
    model->edit();
    EXPECT_EQ(model->draft(), QStringLiteral("Alter Text"));
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_TRUE(model->canSave());
    EXPECT_EQ(model->saveTitle(), QStringLiteral("Speichern"));
    model->cancel();
    EXPECT_FALSE(model->isEditing());
}

TEST_F(NoteBodyTest, ABlankTextCannotBeSaved)
{
    const auto model = makeModel();
    model->edit();
    for (const QString &blank : {QString(), QStringLiteral(" \n\t \r\n")}) {
        model->setDraft(blank);
        EXPECT_FALSE(model->canSave());
        await(model->save(blank));
    }
    EXPECT_TRUE(transport->sent.isEmpty());
    EXPECT_TRUE(model->isEditing());
}

TEST_F(NoteBodyTest, ASuccessfulSaveSendsTheUntrimmedTextClosesAndReloadsOnce)
{
    const auto model = makeModel();
    model->edit();
    const QString text = QStringLiteral("  Neuer Text\nmit <b>Zeilen</b>  \n");
    model->setDraft(text);
    await(model->save(text));
    ASSERT_EQ(transport->sent.size(), 1);
    EXPECT_EQ(transport->paths.first(), QStringLiteral("/rpc/notes.update"));
    EXPECT_EQ(transport->sent.first(), expectedBody(text));
    EXPECT_FALSE(model->isEditing());
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_FALSE(model->isBusy());
    EXPECT_EQ(reloads, 1);
}

struct FailureCase {
    const char *name;
    Reply reply;
    // The message shown.
    QString message;
};

void PrintTo(const FailureCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "reply", "message"}, row.name, row.reply, row.message);
}

class NoteBodySaveFailure : public NoteBodyTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(NoteBodySaveFailure, KeepsTheDraftAndShowsTheMessageUntilTheNextSuccess)
{
    const auto model = makeModel();
    model->edit();
    const QString text = QStringLiteral("Entwurf");
    model->setDraft(text);
    transport->replies = {GetParam().reply};
    await(model->save(text));
    EXPECT_EQ(model->draft(), text);
    ASSERT_TRUE(model->error().has_value());
    EXPECT_EQ(*model->error(), GetParam().message);
    EXPECT_FALSE(model->isBusy());
    EXPECT_EQ(reloads, 0);

    await(model->save(text));
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_FALSE(model->isEditing());
    EXPECT_EQ(reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, NoteBodySaveFailure,
    testing::Values(
        FailureCase{"apiError",
                    Reply{0,
                          {},
                          std::make_exception_ptr(KeldoraKit::APIError(404, QStringLiteral("not_found"),
                                                                       QStringLiteral("Notiz nicht gefunden.")))},
                    QStringLiteral("Notiz nicht gefunden.")},
        FailureCase{
            "offline",
            Reply{0,
                  {},
                  std::make_exception_ptr(KeldoraAPI::TransportError(QNetworkReply::HostNotFoundError, QString()))},
            QStringLiteral("Keine Verbindung zum Server. Bitte Internetverbindung prüfen.")},
        FailureCase{"errorCaseOfTheOutput",
                    Reply{404, R"({"error":{"code":"not_found","message":"Nicht gefunden."}})", nullptr},
                    QStringLiteral("Der Server hat unerwartet geantwortet.")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NoteBodyTest, OneSaveAtATimeAndCancelLeavesItRunning)
{
    transport->delay = std::chrono::milliseconds(20);
    const auto model = makeModel();
    model->edit();
    auto first = model->save(QStringLiteral("eins"));
    EXPECT_TRUE(model->isBusy());
    EXPECT_EQ(model->saveTitle(), QStringLiteral("Speichert …"));
    EXPECT_FALSE(model->canSave());
    await(model->save(QStringLiteral("zwei")));
    model->cancel();
    EXPECT_FALSE(model->isEditing());
    await(std::move(first));
    EXPECT_EQ(transport->sent, QList<QJsonObject>{expectedBody(QStringLiteral("eins"))});
    EXPECT_FALSE(model->isBusy());
    EXPECT_EQ(reloads, 1);
}

TEST_F(NoteBodyTest, ASaveOutlivingItsModelStillReloads)
{
    transport->delay = std::chrono::milliseconds(20);
    auto model = makeModel();
    model->edit();
    auto running = model->save(QStringLiteral("Text"));
    model.reset();
    await(std::move(running));
    EXPECT_EQ(reloads, 1);
}

TEST_F(NoteBodyTest, AFailedSaveOutlivingItsModelShowsItsMessageInAnAlert)
{
    QStringList alerts;
    Alerts::install([&alerts](const QString &title, const QString &text) { alerts.append(title + u'|' + text); });
    transport->delay = std::chrono::milliseconds(20);
    transport->replies = {Reply{0,
                                {},
                                std::make_exception_ptr(KeldoraKit::APIError(
                                    404, QStringLiteral("not_found"), QStringLiteral("Notiz nicht gefunden.")))}};
    auto model = makeModel();
    model->edit();
    auto running = model->save(QStringLiteral("Text"));
    model.reset();
    await(std::move(running));
    Alerts::install({});
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Nicht möglich|Notiz nicht gefunden.")});
    EXPECT_EQ(reloads, 0);
}

// --- the view ----------------------------------------------------------------------------------

class NoteBodyViewTest : public NoteBodyTest {
protected:
    NoteBodyViewTest()
        : model(makeModel(QStringLiteral("<b>nicht fett</b>\nzweite Zeile")))
        , view(*model)
    {
        view.resize(400, 300);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    template <class T>
    T *child(const char *name)
    {
        return view.findChild<T *>(QString::fromLatin1(name));
    }

    void waitUntilIdle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !view.model().isBusy(); }));
    }

    std::unique_ptr<NoteBodyModel> model;
    NoteBody view;
};

TEST_F(NoteBodyViewTest, ShowsTheTextVerbatimAndEditsItInPlace)
{
    auto *text = child<QLabel>("noteText");
    auto *editor = child<QPlainTextEdit>("noteEditor");
    EXPECT_EQ(text->text(), QStringLiteral("<b>nicht fett</b>\nzweite Zeile"));
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_TRUE(text->isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(child<QToolButton>("noteEditButton")->toolTip(), QStringLiteral("Notiz bearbeiten"));

    child<QToolButton>("noteEditButton")->click();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("<b>nicht fett</b>\nzweite Zeile"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    EXPECT_FALSE(child<QLabel>("noteError")->isVisible());
}

TEST_F(NoteBodyViewTest, TheSaveButtonFollowsTheText)
{
    child<QToolButton>("noteEditButton")->click();
    auto *editor = child<QPlainTextEdit>("noteEditor");
    auto *save = child<QPushButton>("noteSave");
    EXPECT_EQ(save->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(save->toolTip(), QStringLiteral("Speichern (Strg+Eingabe)"));
    EXPECT_TRUE(save->isEnabled());
    editor->setPlainText(QStringLiteral("  \n "));
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(transport->sent.isEmpty());
    editor->setPlainText(QStringLiteral(" x "));
    EXPECT_TRUE(save->isEnabled());
}

TEST_F(NoteBodyViewTest, EscapeCancelsAndControlReturnSaves)
{
    child<QToolButton>("noteEditButton")->click();
    auto *editor = child<QPlainTextEdit>("noteEditor");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(view.model().isEditing());
    EXPECT_TRUE(transport->sent.isEmpty());

    child<QToolButton>("noteEditButton")->click();
    editor->setPlainText(QStringLiteral("Neu "));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    waitUntilIdle();
    EXPECT_EQ(transport->sent, QList<QJsonObject>{expectedBody(QStringLiteral("Neu "))});
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(reloads, 1);
}

TEST_F(NoteBodyViewTest, AFailureShowsItsMessageBelowTheEditorWhileTheTextStays)
{
    transport->delay = std::chrono::milliseconds(20);
    transport->replies = {Reply{
        0,
        {},
        std::make_exception_ptr(KeldoraKit::APIError(400, QStringLiteral("bad"), QStringLiteral("Ungültiger Text.")))}};
    child<QToolButton>("noteEditButton")->click();
    auto *editor = child<QPlainTextEdit>("noteEditor");
    auto *save = child<QPushButton>("noteSave");
    editor->setPlainText(QStringLiteral("Entwurf"));
    save->click();
    EXPECT_EQ(save->text(), QStringLiteral("Speichert …"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(child<QPushButton>("noteCancel")->isEnabled());
    waitUntilIdle();
    auto *error = child<QLabel>("noteError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Ungültiger Text."));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Entwurf"));
    EXPECT_EQ(save->text(), QStringLiteral("Speichern"));

    child<QPushButton>("noteCancel")->click();
    child<QToolButton>("noteEditButton")->click();
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(reloads, 0);
}

// A reload builds the note anew over the model the page keeps: the new view opens the editor with what
// was typed so far, and shows the text as last loaded once the editing ends.
TEST_F(NoteBodyViewTest, ANoteBuiltAnewWhileItIsEditedOpensWithTheTypedText)
{
    child<QToolButton>("noteEditButton")->click();
    child<QPlainTextEdit>("noteEditor")->setPlainText(QStringLiteral("halb getippt"));

    NoteBody rebuilt(*model);
    rebuilt.show();
    auto *editor = rebuilt.findChild<QPlainTextEdit *>(QStringLiteral("noteEditor"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("halb getippt"));
    model->setBody(QStringLiteral("Neu geladen"));
    rebuilt.findChild<QPushButton *>(QStringLiteral("noteCancel"))->click();
    EXPECT_EQ(rebuilt.findChild<QLabel *>(QStringLiteral("noteText"))->text(), QStringLiteral("Neu geladen"));
}

TEST(NoteDrafts, KeepEachNoteByIdAndHandItsModelTheTextAsLoaded)
{
    KeldoraTest::TestContext context;
    NoteDrafts drafts;
    NoteBodyModel &first = drafts.note(context, 7, QStringLiteral("Alt"));
    first.edit();
    first.setDraft(QStringLiteral("halb getippt"));

    NoteBodyModel &again = drafts.note(context, 7, QStringLiteral("Neu geladen"));
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.body(), QStringLiteral("Neu geladen"));
    EXPECT_EQ(again.draft(), QStringLiteral("halb getippt"));
    EXPECT_NE(&drafts.note(context, 8, QStringLiteral("Alt")), &first);
}

// A context whose calls go to `api`.
class CallingContext final : public ScreenContext {
public:
    explicit CallingContext(Client &api)
        : m_api(api)
    {
    }
    Client &api() override { return m_api; }
    Client &cachedApi() override { return m_api; }
    void report(std::exception_ptr, const QString &) override {}

private:
    Client &m_api;
};

// A note its list no longer holds is let go while nothing holds it; while it is edited, or its save
// still runs after its editor closed, it is kept and handed back as gone; a note still listed stays.
TEST_F(NoteBodyTest, DraftsLetGoOfANoteLeftOutOfItsListOnlyWhileNothingHoldsIt)
{
    transport->delay = std::chrono::milliseconds(20);
    CallingContext context(client);
    const struct {
        const char *name;
        bool listed;
        bool editing;
        bool saving;
        bool kept;
    } cases[] = {
        {"still listed", true, false, false, true},
        {"left out, shown only", false, false, false, false},
        {"left out while edited", false, true, false, true},
        {"left out while its save runs, the editor closed", false, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NoteDrafts drafts;
        const QPointer<NoteBodyModel> note = &drafts.note(context, 7, QStringLiteral("Alt"));
        std::optional<QCoro::Task<>> running;
        if (c.editing || c.saving)
            note->edit();
        if (c.saving) {
            running.emplace(note->save(QStringLiteral("Neu")));
            note->cancel();
            ASSERT_TRUE(note->isBusy());
        }
        const QList<NoteBodyModel *> gone =
            drafts.gone(c.listed ? QList<qint64>{7} : QList<qint64>{}, NoteOwner{.projectId = 3});
        EXPECT_EQ(!note.isNull(), c.kept);
        EXPECT_EQ(gone.size(), !c.listed && c.kept ? 1 : 0);
        if (running)
            await(std::move(*running));
    }
}

// A context whose offline queue holds `queued`.
class QueueContext final : public ScreenContext {
public:
    explicit QueueContext(QList<QueuedWrite> queued)
        : m_queued(std::move(queued))
    {
    }
    Client &api() override { return m_inner.api(); }
    Client &cachedApi() override { return m_inner.cachedApi(); }
    void report(std::exception_ptr, const QString &) override {}
    QList<QueuedWrite> queuedWrites() const override { return m_queued; }

private:
    KeldoraTest::TestContext m_inner;
    QList<QueuedWrite> m_queued;
};

QueuedWrite queuedNote(const char *owner, qint64 id)
{
    return {QStringLiteral("notes_create"),
            QJsonDocument(QJsonObject{{QString::fromUtf8(owner), id},
                                      {QStringLiteral("body"), QStringLiteral("Offline notiert")}})
                .toJson()};
}

// The notes column's "no notes" hint shows only while the record has neither a note nor one waiting
// in the offline queue; a note queued for another record counts for nothing here.
TEST(NoteColumnHint, ShowsWhileNoNoteIsThereNorWaits)
{
    using Note = NoteColumn::Note;
    const NoteOwner contact{.projectId = std::nullopt, .contactId = 3};
    const NoteOwner project{.projectId = 12, .contactId = std::nullopt};
    const struct {
        const char *name;
        NoteOwner owner;
        QList<Note> notes;
        QList<QueuedWrite> queued;
        bool hint;
    } cases[] = {
        {"no note", contact, {}, {}, true},
        {"a note waiting to be sent, offline", contact, {}, {queuedNote("contactId", 3)}, false},
        {"a note waiting for another contact", contact, {}, {queuedNote("contactId", 4)}, true},
        {"a note waiting for the project", project, {}, {queuedNote("projectId", 12)}, false},
        {"a note waiting for a contact of the same id", project, {}, {queuedNote("contactId", 12)}, true},
        {"a stored note", contact, {Note({.id = 1, .body = QStringLiteral("Rückruf")})}, {}, false},
        {"a stored note and one waiting",
         contact,
         {Note({.id = 1, .body = QStringLiteral("Rückruf")})},
         {queuedNote("contactId", 3)},
         false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        QueueContext context(each.queued);
        NoteDrafts drafts;
        QWidget page;
        auto *hint = new QLabel(QStringLiteral("Noch keine Notizen."));
        auto *column = new NoteColumn(
            context, drafts, hint,
            [](const Note &, NoteBodyModel &body, QWidget *parent) { return new NoteBody(body, parent); }, &page);
        column->showNotes(each.owner, each.notes);
        page.show();
        EXPECT_EQ(hint->isVisibleTo(&page), each.hint);
    }
}

} // namespace
