// The designers against the stand-in server: a form built from the palette and the inspectors, saved,
// opened again and filled in on its public page, which makes the contact and the inquiry; a save the
// server refuses; a questionnaire built, saved and sent from a project.
#include "../ApplicationModel/SignedInModel.h"
#include "Support/LoopbackServer.h"
#include "Support/MotionScope.h"
#include "ProjectPageTestSupport.h"
#include "ScreenTestSupport.h"

#include "Screens/FieldDesigner/DesignerDialog.h"
#include "Screens/FieldDesigner/DesignerHosts.h"
#include "Screens/FieldDesigner/EmbedCodes.h"
#include "Screens/FieldDesigner/EmbedSnippet.h"
#include "Screens/FieldDesigner/FieldCanvas.h"
#include "Screens/FieldDesigner/FieldEditorShell.h"
#include "Screens/FieldDesigner/FieldListEdits.h"
#include "Screens/FieldDesigner/FormSettingsPanel.h"
#include "UI/FieldImage.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsCreate.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Projects/ProjectsCreate.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"
#include "KeldoraAPI/Operations/Questionnaires/QuestionnairesPrepareDraft.h"
#include "KeldoraKit/AuthClient.h"
#include "Handlers/SafeHtml.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace KeldoraTest;
using namespace Keldora::FieldDesigner;
using KeldoraAPI::JSONValue;

namespace {

// Opens a designer and waits until it shows its frame.
DesignerDialog *opened(QDialog *dialog)
{
    auto *designer = qobject_cast<DesignerDialog *>(dialog);
    if (!designer || !QTest::qWaitFor([designer] { return designer->shell() != nullptr; }, 10'000))
        return nullptr;
    return designer;
}

// Presses "Speichern" and waits until the save has ended: true when it was taken.
bool saves(DesignerDialog &dialog)
{
    FieldDesignerModel &designer = *dialog.designer();
    dialog.shell()->saveButton()->click();
    return QTest::qWaitFor([&designer] { return !designer.saving() || designer.saved(); }, 10'000) && designer.saved();
}

void rename(FieldDesignerModel &designer, const QString &label)
{
    designer.editSelected([&label](FormFieldModel &field) { field.label = label; });
}

// Chooses the entry with `value` in a picker the way a user does.
void choose(QComboBox *picker, const QString &value)
{
    ASSERT_TRUE(picker);
    const int index = picker->findData(value);
    ASSERT_GE(index, 0) << value.toStdString();
    picker->setCurrentIndex(index);
    Q_EMIT picker->activated(index);
}

struct Reply {
    int status = 0;
    QByteArray body;
};

Reply post(const QUrl &url, const QUrlQuery &form)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = network.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10'000))
        return {};
    Reply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return result;
}

QString pictureUrl(const QTemporaryDir &dir)
{
    QImage picture(400, 240, QImage::Format_RGB32);
    picture.fill(QColor(0xa8, 0x7e, 0x47));
    const QString path = dir.filePath(QStringLiteral("studio.png"));
    picture.save(path);
    return Keldora::UI::FieldImage::jpegDataUrl(QUrl::fromLocalFile(path)).value_or(QString());
}

void screenshots(QWidget &window, const QString &name)
{
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        window.resize(size);
        EXPECT_TRUE(saveScreenshot(window, QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height())));
    }
}

} // namespace

TEST(FieldDesignerScreen, AFormIsBuiltSavedOpenedAgainAndFilledInOnItsPublicPage)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const MotionScope still(false);
    AlertRecorder alerts;
    QTemporaryDir dir;
    DesignerDialog *dialog = opened(Keldora::openFormDesigner(*model, {}, nullptr));
    ASSERT_TRUE(dialog);
    auto &form = static_cast<FormDesignerModel &>(*dialog->designer());
    FieldEditorShell &shell = *dialog->shell();
    EXPECT_EQ(shell.panelTab(), 0);
    EXPECT_TRUE(shell.settingsToggle()->isVisibleTo(&shell)) << "the form has settings";

    shell.kindTile(QStringLiteral("heading"))->click();
    rename(form, QStringLiteral("Erzähl uns von eurem Tag"));
    shell.kindTile(QStringLiteral("text"))->click();
    EXPECT_EQ(shell.panelTab(), 1) << "a new field shows its properties";
    rename(form, QStringLiteral("Euer Name"));
    choose(shell.inspector()->findChild<QComboBox *>(QStringLiteral("mappingPicker")), QStringLiteral("name"));
    shell.kindTile(QStringLiteral("email"))->click();
    rename(form, QStringLiteral("E-Mail"));
    shell.kindTile(QStringLiteral("select"))->click();
    rename(form, QStringLiteral("Anlass"));
    const QString occasion = form.selectedField()->id;
    shell.kindTile(QStringLiteral("textarea"))->click();
    rename(form, QStringLiteral("Eure Nachricht"));
    choose(shell.inspector()->findChild<QComboBox *>(QStringLiteral("mappingPicker")), QStringLiteral("message"));
    shell.inspector()->findChild<QPushButton *>(QStringLiteral("addRule"))->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shell.inspector() && shell.inspector()->findChild<QComboBox *>(QStringLiteral("ruleField")); }));
    choose(shell.inspector()->findChild<QComboBox *>(QStringLiteral("ruleField")), occasion);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return shell.inspector() && shell.inspector()->findChild<QComboBox *>(QStringLiteral("ruleValueChoice"));
    }));
    choose(shell.inspector()->findChild<QComboBox *>(QStringLiteral("ruleValueChoice")), QStringLiteral("Option 2"));
    dialog->show();
    screenshots(*dialog, QStringLiteral("form-designer-rule"));
    shell.kindTile(QStringLiteral("image"))->click();
    const QString picture = pictureUrl(dir);
    form.editSelected([&picture](FormFieldModel &field) { field.src = picture; }, true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shell.inspector() && shell.inspector()->findChild<QLabel *>(QStringLiteral("imagePreview")); }));
    EXPECT_EQ(shell.inspector()->findChild<QPushButton *>(QStringLiteral("uploadImage"))->text(),
              QStringLiteral("Bild ersetzen"));

    QList<int> rowSizes;
    for (const auto &row : rowsOf(form.fields()))
        rowSizes.append(int(row.size()));
    EXPECT_EQ(rowSizes, (QList<int>{1, 2, 1, 1, 1})) << "name and e-mail share a row, the selection stands alone";
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.canvas()->cell(occasion) != nullptr; }));

    QTest::keyClicks(shell.findChild<QLineEdit *>(QStringLiteral("designerTitle")), QStringLiteral("Hochzeit 2027"));
    QTest::keyClicks(shell.settingsPane()->findChild<QLineEdit *>(QStringLiteral("formSlug")),
                     QStringLiteral("Hochzeit 2027"));
    form.editForm([](FormDraft &draft) { draft.webhookUrl = QStringLiteral("https://hooks.example.org/anfragen"); });
    auto *settings = shell.settingsPane()->findChild<FormSettingsPanel *>();
    EXPECT_FALSE(settings->embedSection()->isVisibleTo(settings)) << "a new form has no codes yet";
    shell.settingsToggle()->click();
    dialog->show();
    screenshots(*dialog, QStringLiteral("form-designer"));

    ASSERT_TRUE(saves(*dialog)) << form.error().value_or(QString()).toStdString();
    ASSERT_TRUE(form.form().id);
    EXPECT_TRUE(shell.savedMark()->isVisibleTo(&shell));
    EXPECT_FALSE(shell.saveButton()->isEnabled()) << "saving stays blocked while the saved mark shows";
    EXPECT_TRUE(settings->embedSection()->isVisibleTo(settings));
    auto *settingsScroll = shell.settingsPane()->findChild<QScrollArea *>();
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        dialog->resize(size);
        ASSERT_TRUE(layoutsHoldStill(*dialog)) << "the scroll range is that of the new size";
        settingsScroll->verticalScrollBar()->setValue(settingsScroll->verticalScrollBar()->maximum());
        EXPECT_TRUE(
            saveScreenshot(*dialog, QStringLiteral("form-designer-embed-%1x%2").arg(size.width()).arg(size.height())));
    }
    EXPECT_EQ(form.form().slug, QStringLiteral("hochzeit-2027")) << "the codes carry the address the server made";
    EXPECT_TRUE(form.form().inboundWebhookUrl) << "and the inbound address it issued";
    const QList<EmbedSnippet *> snippets = settings->embedSection()->findChildren<EmbedSnippet *>();
    ASSERT_EQ(snippets.size(), 4);
    EmbedSnippet *link = snippets.first();
    EXPECT_EQ(link->value(), EmbedCodes::directLink(form.options().links, QStringLiteral("hochzeit-2027")));
    link->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link->value());
    EXPECT_EQ(link->copyButton()->text(), QStringLiteral("Kopiert"));
    const qint64 id = *form.form().id;
    const QList<FormFieldModel> built = form.fields();
    dialog->close();

    DesignerDialog *again = opened(Keldora::openFormDesigner(*model, {.id = id}, nullptr));
    ASSERT_TRUE(again);
    auto &stored = static_cast<FormDesignerModel &>(*again->designer());
    EXPECT_EQ(stored.form().name, QStringLiteral("Hochzeit 2027"));
    EXPECT_EQ(stored.form().slug, QStringLiteral("hochzeit-2027")) << "the server writes the address as one";
    EXPECT_EQ(stored.fields(), built);
    const QUrl page(EmbedCodes::directLink(stored.options().links, stored.form().slug));
    again->close();

    QUrlQuery answers;
    answers.addQueryItem(QStringLiteral("f:") + built[1].id, QStringLiteral("Mira Sommer"));
    answers.addQueryItem(QStringLiteral("f:") + built[2].id, QStringLiteral("mira@example.org"));
    answers.addQueryItem(QStringLiteral("f:") + built[3].id, QStringLiteral("Option 2"));
    answers.addQueryItem(QStringLiteral("f:") + built[4].id, QStringLiteral("Wir heiraten im Mai."));
    answers.addQueryItem(QStringLiteral("_privacy"), QStringLiteral("ja"));
    const Reply sent = post(page, answers);
    EXPECT_EQ(sent.status, 200) << sent.body.toStdString();
    EXPECT_EQ(model.server().logged("a hand-over to webhook is in the outbox", 1), 1)
        << "the web hook's post waits in the outbox";

    auto listing =
        model->api().contactsList(Operations::ContactsList::Input::Body{{.q = QStringLiteral("mira@example.org")}});
    const auto contacts = await(std::move(listing)).ok().body.json().result.items;
    ASSERT_EQ(contacts.size(), 1);
    EXPECT_EQ(contacts.first().name, QStringLiteral("Mira Sommer"));
    const auto auth = model->auth();
    const JSONValue formsPage =
        JSONValue::fromJson(await(auth->rpcRaw(QStringLiteral("forms.page"), JSONValue::object(), model->apiBase())));
    const JSONValue result = formsPage.asObject()->value("result");
    const JSONValue submissions = result.asObject()->value("recentSubmissions");
    const JSONValue latest = submissions.asArray()->first();
    const JSONValue projectNumber = latest.asObject()->value("projectId");
    const qint64 projectId = qint64(*projectNumber.asNumber());
    auto reading = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = projectId}});
    const auto project = await(std::move(reading)).ok().body.json().result.project;
    EXPECT_EQ(project.title, QStringLiteral("Anfrage Mira Sommer"));
    EXPECT_EQ(project.inquiryText, QStringLiteral("Wir heiraten im Mai."));
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

// Each tile of the palette shows its title whole in both window sizes, the dots of "Überschrift" too:
// the ink of the text, set on the label's first line, lies within the label, and the label within
// its tile.
TEST(FieldDesignerScreen, ThePalettesTilesShowTheirTitlesWhole)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const MotionScope still(false);
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QWidget window;
        window.resize(size);
        window.show();
        DesignerDialog *dialog = opened(Keldora::openFormDesigner(*model, {}, &window));
        ASSERT_TRUE(dialog);
        dialog->resize(size);
        ASSERT_TRUE(layoutsHoldStill(*dialog));
        QPushButton *heading = dialog->shell()->kindTile(QStringLiteral("heading"));
        ASSERT_NE(heading, nullptr);
        const QList<QPushButton *> tiles =
            dialog->shell()->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^kindTile_")));
        ASSERT_TRUE(tiles.contains(heading));
        for (QPushButton *tile : tiles) {
            const auto *label = tile->findChild<QLabel *>();
            ASSERT_NE(label, nullptr) << tile->objectName().toStdString();
            const QFontMetrics metrics(label->font());
            const QRect ink =
                metrics.tightBoundingRect(label->text()).translated(0, label->contentsRect().top() + metrics.ascent());
            EXPECT_GE(ink.top(), 0) << label->text().toStdString();
            EXPECT_LE(ink.bottom(), label->height()) << label->text().toStdString();
            EXPECT_LE(ink.width(), label->contentsRect().width()) << label->text().toStdString();
            EXPECT_TRUE(tile->rect().contains(label->geometry())) << label->text().toStdString();
        }
        EXPECT_TRUE(saveScreenshot(*dialog,
                                   QStringLiteral("form-designer-palette-%1x%2").arg(size.width()).arg(size.height())));
        delete dialog;
    }
}

// Over a window of 1024 × 700 both designers open no larger than the window, and the form's still fits
// with its settings shown.
TEST(FieldDesignerScreen, OpensWithinASmallWindow)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const MotionScope still(false);
    QWidget window;
    window.resize(1024, 700);
    window.show();
    for (const bool form : {true, false}) {
        SCOPED_TRACE(form ? "form" : "questionnaire");
        DesignerDialog *dialog = opened(form ? Keldora::openFormDesigner(*model, {}, &window)
                                             : Keldora::openQuestionnaireBuilder(*model, {}, &window));
        ASSERT_TRUE(dialog);
        QCoreApplication::processEvents();
        EXPECT_LE(dialog->width(), window.width());
        EXPECT_LE(dialog->height(), window.height());
        EXPECT_LE(dialog->shell()->minimumSizeHint().width(), window.width());
        EXPECT_LE(dialog->shell()->minimumSizeHint().height(), window.height());
        EXPECT_TRUE(
            saveScreenshot(*dialog, QStringLiteral("designer-in-1024x700-%1").arg(form ? u"form" : u"questionnaire")));
        if (form) {
            dialog->shell()->settingsToggle()->click();
            QCoreApplication::processEvents();
            EXPECT_LE(dialog->width(), window.width());
            EXPECT_LE(dialog->shell()->minimumSizeHint().width(), window.width());
            EXPECT_LE(dialog->shell()->minimumSizeHint().height(), window.height());
        }
        delete dialog;
    }
}

TEST(FieldDesignerScreen, ARefusedSaveShowsTheReasonAndKeepsEverything)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const MotionScope still(false);
    DesignerDialog *dialog = opened(Keldora::openFormDesigner(*model, {}, nullptr));
    ASSERT_TRUE(dialog);
    FieldDesignerModel &designer = *dialog->designer();
    EXPECT_TRUE(dialog->shell()->findChild<QLabel *>(QStringLiteral("canvasEmptyHint")));
    screenshots(*dialog, QStringLiteral("form-designer-empty"));
    dialog->shell()->kindTile(QStringLiteral("text"))->click();
    EXPECT_FALSE(saves(*dialog));
    screenshots(*dialog, QStringLiteral("form-designer-refused"));
    EXPECT_EQ(designer.error(), QStringLiteral("Bitte gib dem Formular einen Namen."));
    EXPECT_TRUE(dialog->shell()->errorBanner()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->shell()->saveButton()->isEnabled()) << "a failed save can be tried again at once";
    EXPECT_EQ(designer.fields().size(), 1);
    EXPECT_FALSE(static_cast<FormDesignerModel &>(designer).form().id);

    // A field dragged onto another takes its place; dropped on itself it stays.
    dialog->shell()->kindTile(QStringLiteral("email"))->click();
    dialog->shell()->kindTile(QStringLiteral("date"))->click();
    const QStringList before{designer.fields()[0].id, designer.fields()[1].id, designer.fields()[2].id};
    const auto dropOnto = [&](const QString &dragged, const QString &target) {
        const bool taken = dialog->shell()->canvas()->cell(target)->takeDrop(dragPayload(dragged));
        QCoreApplication::processEvents();
        return taken;
    };
    EXPECT_FALSE(dropOnto(before[1], before[1]));
    EXPECT_TRUE(dropOnto(before[0], before[2]));
    QStringList after;
    for (const FormFieldModel &field : designer.fields())
        after.append(field.id);
    EXPECT_EQ(after, (QStringList{before[1], before[2], before[0]}));

    designer.select(before[0]);
    designer.remove(before[0]);
    EXPECT_EQ(dialog->shell()->panelTab(), 0) << "removing the selected field shows the palette again";
    EXPECT_FALSE(designer.selectedId());

    // With motion the settings slide in and out.
    {
        const MotionScope moving(true);
        QWidget *pane = dialog->shell()->settingsPane();
        dialog->shell()->settingsToggle()->click();
        EXPECT_TRUE(pane->isVisible());
        EXPECT_TRUE(
            QTest::qWaitFor([pane] { return pane->maximumWidth() == 440 && pane->minimumWidth() == 320; }, 2'000));
        EXPECT_EQ(dialog->shell()->settingsToggle()->toolTip(), QStringLiteral("Einstellungen ausblenden"));
        dialog->shell()->settingsToggle()->click();
        EXPECT_TRUE(QTest::qWaitFor([pane] { return !pane->isVisible(); }, 2'000));
    }

    // A host without settings gets no "Einstellungen".
    FieldEditorShell bare(designer,
                          ShellSetup{.title = nullptr,
                                     .addGroups = {},
                                     .emptyHint = QStringLiteral("Leer"),
                                     .inspector = {},
                                     .settings = nullptr});
    EXPECT_FALSE(bare.settingsToggle()->isVisibleTo(&bare));
    EXPECT_FALSE(bare.settingsPane());
    dialog->close();

    DesignerDialog *gone = qobject_cast<DesignerDialog *>(Keldora::openFormDesigner(*model, {.id = 999'999}, nullptr));
    ASSERT_TRUE(
        QTest::qWaitFor([gone] { return gone->findChild<QLabel *>() && gone->findChildren<QLabel *>().size() > 1; }));
    EXPECT_FALSE(gone->shell());
    gone->close();
}

TEST(FieldDesignerScreen, AQuestionnaireIsBuiltSavedAndSentFromAProject)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const MotionScope still(false);
    DesignerDialog *dialog = opened(Keldora::openQuestionnaireBuilder(*model, {}, nullptr));
    ASSERT_TRUE(dialog);
    auto &builder = static_cast<QuestionnaireBuilderModel &>(*dialog->designer());
    FieldEditorShell &shell = *dialog->shell();
    shell.kindTile(QStringLiteral("text"))->click();
    rename(builder, QStringLiteral("Wie viele Gäste kommen?"));
    choose(shell.inspector()->findChild<QComboBox *>(QStringLiteral("prefillPicker")), QStringLiteral("name"));
    shell.kindTile(QStringLiteral("radio"))->click();
    rename(builder, QStringLiteral("Brauchen wir einen Regenplan?"));
    QTest::keyClicks(shell.findChild<QLineEdit *>(QStringLiteral("designerTitle")),
                     QStringLiteral("Kennenlernen Hochzeit"));
    shell.settingsToggle()->click();
    dialog->show();
    screenshots(*dialog, QStringLiteral("questionnaire-builder"));
    ASSERT_TRUE(saves(*dialog)) << builder.error().value_or(QString()).toStdString();
    const qint64 id = *builder.questionnaire().id;
    dialog->close();

    DesignerDialog *again = opened(Keldora::openQuestionnaireBuilder(*model, {.id = id}, nullptr));
    ASSERT_TRUE(again);
    auto &stored = static_cast<QuestionnaireBuilderModel &>(*again->designer());
    EXPECT_EQ(stored.questionnaire().name, QStringLiteral("Kennenlernen Hochzeit"));
    ASSERT_EQ(stored.fields().size(), 2);
    EXPECT_EQ(stored.fields().first().mapTo, QStringLiteral("name"));
    EXPECT_EQ(stored.fields().last().options, (QStringList{"Option 1", "Option 2"}));
    again->close();

    auto creatingContact =
        model->api().contactsCreate(Operations::ContactsCreate::Input::Body{{.name = QStringLiteral("Lea Brandt")}});
    const qint64 contactId = await(std::move(creatingContact)).ok().body.json().result.id;
    auto creatingProject = model->api().projectsCreate(
        Operations::ProjectsCreate::Input::Body{{.contactId = contactId, .title = QStringLiteral("Hochzeit Brandt")}});
    const qint64 projectId = await(std::move(creatingProject)).ok().body.json().result.id;
    auto reading = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = projectId}});
    const auto before = await(std::move(reading)).ok().body.json().result;
    const auto offered = std::find_if(before.options.questionnaires.cbegin(), before.options.questionnaires.cend(),
                                      [id](const auto &option) { return option.id == id; });
    ASSERT_NE(offered, before.options.questionnaires.cend()) << "the project offers the new questionnaire";
    // The project's "Fragebögen" tab offers it, and its "Neuer Fragebogen …" opens the builder.
    Keldora::ProjectDetailView view(*model, projectId);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(loaded(view));
    view.setTab(QStringLiteral("fragebogen"));
    ASSERT_TRUE(loaded(view));
    auto *choices = view.findChild<QToolButton *>(QStringLiteral("chooseQuestionnaire"));
    ASSERT_TRUE(choices && choices->menu());
    QStringList names;
    for (const QAction *action : choices->menu()->actions())
        names.append(action->text());
    EXPECT_TRUE(names.contains(QStringLiteral("Kennenlernen Hochzeit")));
    view.findChild<QPushButton *>(QStringLiteral("newQuestionnaire"))->click();
    DesignerDialog *fresh = opened(view.findChild<DesignerDialog *>());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(static_cast<QuestionnaireBuilderModel &>(*fresh->designer()).questionnaire().name.isEmpty());
    fresh->close();

    auto preparing = model->api().questionnairesPrepareDraft(
        Operations::QuestionnairesPrepareDraft::InputBody{{.projectId = projectId, .questionnaireId = id}});
    await(std::move(preparing)).ok();
    auto rereading = model->api().projectsGet(Operations::ProjectsGet::Input::Body{{.id = projectId}});
    const auto after = await(std::move(rereading)).ok().body.json().result;
    EXPECT_FALSE(after.messages.questionnaireDrafts.isEmpty()) << "its invitation waits as a mail draft to send";
}

TEST(FieldDesignerScreen, TheStandInKeepsOnlyHarmlessMarkup)
{
    struct Case {
        const char *written;
        const char *kept;
    } cases[] = {
        {"<p onclick=\"x()\">Hallo<script>alert(1)</script> Welt</p>", "<p>Hallo Welt</p>"},
        {"<a href=\"javascript:alert(1)\">x</a><a href='https://studio.test/datenschutz' target=_blank>y</a>",
         "<a>x</a><a href=\"https://studio.test/datenschutz\">y</a>"},
        {"<img src=x onerror=alert(1)><img src=\"data:image/png;base64,iVBO\" alt=\"Logo\">",
         "<img><img src=\"data:image/png;base64,iVBO\" alt=\"Logo\">"},
        {"<iframe src=\"https://evil.test\"></iframe><style>p{}</style><b style=\"color:red\">fett</b>", "<b>fett</b>"},
        {"<table><tr><td colspan=\"2\">A &amp; B</td></tr></table><!-- Notiz -->",
         "<table><tr><td colspan=\"2\">A &amp; B</td></tr></table>"},
        {"1 < 2 und <unbekannt>Text</unbekannt> <a href=\"jav&#x61;script:x\">z</a>", "1 &lt; 2 und Text <a>z</a>"},
        {"<SCRIPT>alert(1)</SCRIPT><svg><script>x</script></svg>ok", "ok"},
        // A kept attribute's value stays inside its quotes, however it closes them.
        {"<p title='x\" onmouseover=\"alert(1)'>a</p>", "<p title=\"x&quot; onmouseover=&quot;alert(1)\">a</p>"},
        {"<p class=\"a&quot; onclick=&quot;x\">b</p>", "<p class=\"a&quot; onclick=&quot;x\">b</p>"},
        {"<span class='a\"><script>alert(1)</script>'>c</span>",
         "<span class=\"a&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">c</span>"},
        {"<img alt='Logo\" onerror=\"alert(1)'><td colspan='2\" onclick=\"x'>",
         "<img alt=\"Logo&quot; onerror=&quot;alert(1)\"><td colspan=\"2&quot; onclick=&quot;x\"></td>"},
        {"<a href='https://studio.test/agb\" onclick=\"alert(1)'>e</a><p title=\"Tom &amp; Jerry\">f</p>",
         "<a href=\"https://studio.test/agb&quot;onclick=&quot;alert(1)\">e</a><p title=\"Tom &amp; Jerry\">f</p>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeldoraServer::safeHtml(QString::fromUtf8(c.written), KeldoraServer::SiteLinks::Kept),
                  QString::fromUtf8(c.kept))
            << c.written;

    const QString siteLinks =
        QStringLiteral("<a href=\"/datenschutz\">d</a><a href=\"#oben\">o</a><a href=\"//evil.test\">e</a>");
    EXPECT_EQ(KeldoraServer::safeHtml(siteLinks, KeldoraServer::SiteLinks::Kept),
              QStringLiteral("<a href=\"/datenschutz\">d</a><a href=\"#oben\">o</a><a>e</a>"));
    EXPECT_EQ(KeldoraServer::safeHtml(siteLinks, KeldoraServer::SiteLinks::Refused),
              QStringLiteral("<a>d</a><a>o</a><a>e</a>"))
        << "a document leaves the site, so its links may not lead into it";
}

TEST(FieldDesignerScreen, OnlyAReplyThatNamesTheSavedFormCountsAsSaved)
{
    LoopbackServer server;
    std::string reply = R"({"result":{}})";
    server.answer([&reply](const httplib::Request &, httplib::Response &response) {
        response.set_content(reply, "application/json");
    });
    server.start();
    ModelParts parts;
    const QUrl apiBase = server.url(QStringLiteral("/api/v1"));
    const auto auth = parts.authClient(apiBase, std::make_shared<KeldoraKit::MemoryTokenStore>());
    await(auth->adopt({QStringLiteral("tok"), QStringLiteral("ref"), 3600, std::nullopt}));
    const auto model = parts.model(apiBase, auth);
    FormDesignerModel form(*model, FormDraft::fresh(), FormDesignerOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > 0; }, 10'000)) << "the model's own start-up reload";
    const qint64 reloads = model->changeCount();

    // The server took each of them all the same, so the screens of forms load again after each.
    qint64 announced = reloads;
    for (const char *unreadable : {R"({"result":{}})", R"({"result":null})", "kein JSON"}) {
        reply = unreadable;
        form.save();
        ASSERT_TRUE(QTest::qWaitFor([&form] { return !form.saving(); }, 10'000));
        EXPECT_TRUE(form.error() && form.error()->startsWith(QStringLiteral("Nicht möglich"))) << unreadable;
        EXPECT_FALSE(form.form().id) << "the next save must not create the form a second time";
        EXPECT_FALSE(form.saved());
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->changeCount() == announced + 1; }, 10'000)) << unreadable;
        announced = model->changeCount();
    }

    reply = R"({"result":{"id":17}})";
    form.save();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.saved(); }, 10'000));
    EXPECT_EQ(form.form().id, 17);
    EXPECT_FALSE(form.error());
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->changeCount() == announced + 1; }, 10'000));
    const auto sent = server.received();
    const auto save = std::find_if(sent.rbegin(), sent.rend(),
                                   [](const auto &request) { return request.path == "/api/v1/rpc/forms.save"; });
    ASSERT_NE(save, sent.rend());
    const JSONValue body = JSONValue::fromJson(QByteArray::fromStdString(save->body));
    EXPECT_FALSE(body.asObject()->contains(QStringLiteral("id"))) << "a form that was never saved goes without an id";
}
