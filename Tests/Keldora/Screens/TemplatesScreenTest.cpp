// The template library against the stand-in server: the gallery and its failure view, an e-mail
// template with two placeholders and a contract of every block type saved and opened again as a
// fresh read gives them, the editor's kinds and its unsaved edits, the preview's refusal of a
// hostile page, and an HTML import.
#include "../ApplicationModel/SignedInModel.h"
#include "../Sheets/SheetTestSupport.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/Templates/DocBlockCatalog.h"
#include "Screens/Templates/DocPreview.h"
#include "Screens/Templates/DocumentBuilder.h"
#include "Screens/Templates/GalleryRules.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/TemplateEditorSheet.h"
#include "Screens/Templates/TemplateGallery.h"
#include "Screens/Templates/TemplateImportSheet.h"
#include "Screens/Templates/TemplateLibrary.h"
#include "Screens/Templates/VariableMenu.h"
#include "Screens/Templates/WithdrawalSection.h"
#include "UI/LoadFailure.h"
#include "UI/RichTextEdit.h"
#include "UI/RichTextField.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Templates/TemplatesPage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace Keldora::Templates;
using KeldoraAPI::JSONValue;

namespace {

class TemplatesScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model.signedIn); }

    QList<TemplateRaw> stored() { return KeldoraTest::await(loadTemplates(TemplateServer::of(*model))).templates; }
    std::optional<TemplateRaw> storedNamed(const QString &name)
    {
        for (const TemplateRaw &t : stored()) {
            if (t.name == name)
                return t;
        }
        return std::nullopt;
    }
    // Saves the sheet and waits until it has closed; false when it showed an error instead.
    bool saved(TemplateEditorSheet &sheet)
    {
        const qint64 before = model->changeCount();
        sheet.save();
        return QTest::qWaitFor([&] { return model->changeCount() > before || !sheet.error().isEmpty(); }, 15'000)
            && model->changeCount() > before;
    }

    KeldoraTest::SignedInModel model;
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still{false};
};

// Types `text` into the field as the user would, whatever its characters.
void type(QLineEdit *field, const QString &text)
{
    field->setText(text);
    emit field->textEdited(text);
}

// The page of the preview's web view, which the web views' library made.
QWebEnginePage &pageOf(DocPreview &preview)
{
    return *preview.findChild<QWebEngineView *>()->page();
}

// Runs a script in the preview's own world and gives its result.
QVariant evaluate(DocPreview &preview, const QString &script)
{
    std::optional<QVariant> result;
    pageOf(preview).runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                  [&result](const QVariant &value) { result = value; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 10'000))
        return QStringLiteral("(no answer)");
    return *result;
}

} // namespace

TEST_F(TemplatesScreen, GalleryShowsTheLibraryAndAFailedFirstLoadOffersARetry)
{
    model.server().stop();
    TemplateGallery gallery(*model);
    gallery.resize(1280, 800);
    gallery.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<UI::LoadFailure *>(gallery.content()) != nullptr; }, 15'000));
    model.server().restart();
    emit qobject_cast<UI::LoadFailure *>(gallery.content())->actionTriggered();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !gallery.templates().isEmpty() && gallery.presets().has_value(); }, 15'000));

    const KindCounts counts = kindCounts(gallery.templates());
    EXPECT_GT(counts.email, 0);
    EXPECT_GT(counts.contracts, 0);
    EXPECT_TRUE(gallery.newMenuEntries().contains(u"— Vertrag aus Vorlage"))
        << gallery.newMenuEntries().join(u',').toStdString();

    gallery.setLayoutMode(QStringLiteral("grid"));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(gallery, QStringLiteral("templates-gallery-1280")));
    gallery.resize(1024, 700);
    gallery.setLayoutMode(QStringLiteral("list"));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(gallery, QStringLiteral("templates-gallery-list-1024")));
    gallery.setFilter(QStringLiteral("vertrag"));
    gallery.setQuery(QStringLiteral("kein solcher text"));
    EXPECT_NE(qobject_cast<UI::ContentUnavailable *>(gallery.content()), nullptr);
    EXPECT_EQ(kindCounts(gallery.templates()).all, counts.all) << "the counts ignore the search";

    QWidget *section = templateLibrary(*model, nullptr);
    section->resize(1024, 700);
    section->show();
    auto *sectionGallery = qobject_cast<TemplateGallery *>(section);
    ASSERT_NE(sectionGallery, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sectionGallery->templates().isEmpty(); }, 15'000));
    sectionGallery->setLayoutMode(QStringLiteral("grid"));
    sectionGallery->setFilter(QStringLiteral("vertrag"));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(*section, QStringLiteral("templates-section-contracts-1024")));
    delete section;
}

TEST_F(TemplatesScreen, AnEmailWithTwoPlaceholdersIsSavedAndOpensAsStored)
{
    auto *sheet = openTemplateEditor(*model, blankEmail(), std::nullopt, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->variableMenu()->isEnabled(); }, 15'000));
    sheet->resize(1280, 800);
    type(sheet->titleField(), QStringLiteral("Erstantwort Sommer"));
    type(sheet->subjectField(), QStringLiteral("Danke für deine Anfrage"));
    const QList<QAction *> entries = sheet->variableMenu()->menu()->actions();
    QList<QAction *> variables;
    for (QAction *entry : entries) {
        if (!entry->isSeparator())
            variables.append(entry);
    }
    ASSERT_GE(variables.size(), 2);
    // The placeholders go where the caret stands, one after the other, inside the paragraph.
    UI::RichTextEdit *body = sheet->bodyField()->textEdit();
    body->setFocus();
    QTest::keyClicks(body, QStringLiteral("Hallo Welt"));
    QTextCursor caret = body->textCursor();
    caret.setPosition(6);
    body->setTextCursor(caret);
    KeldoraTest::choose(*variables.at(0));
    KeldoraTest::choose(*variables.at(1));
    EXPECT_EQ(sheet->draft().html.count(u"{{"), 2);
    static const QRegularExpression placed(QStringLiteral("^Hallo \\{\\{[^{}]*\\}\\}\\{\\{[^{}]*\\}\\}Welt$"));
    EXPECT_TRUE(placed.match(body->toPlainText()).hasMatch()) << body->toPlainText().toStdString();
    EXPECT_EQ(sheet->draft().html.count(u"<p>"), 1) << sheet->draft().html.toStdString();
    EXPECT_TRUE(KeldoraTest::saveScreenshot(*sheet, QStringLiteral("template-editor-email-1280")));
    const TemplateDraft sent = sheet->draft();
    ASSERT_TRUE(saved(*sheet));

    const std::optional<TemplateRaw> fresh = storedNamed(QStringLiteral("Erstantwort Sommer"));
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(fresh->id);
    EXPECT_EQ(fresh->key, u"erstantwort_sommer");
    EXPECT_EQ(fresh->subject, u"Danke für deine Anfrage");
    EXPECT_EQ(fresh->bodyHtml, sent.html);
    EXPECT_TRUE(fresh->body.contains(u"{{")) << fresh->body.toStdString();

    // Opened again, it shows what was stored, and a second save updates it instead of adding one.
    TemplateEditorSheet again(*model, *fresh, std::nullopt);
    EXPECT_EQ(again.draft().html, sent.html);
    EXPECT_FALSE(again.hasUnsavedEdits());
    EXPECT_TRUE(again.deleteButton()->isVisibleTo(&again));
    const qsizetype count = stored().size();
    ASSERT_TRUE(saved(again));
    EXPECT_EQ(stored().size(), count);

    // Deleting asks with the name as edited and removes it.
    KeldoraTest::ConfirmRecorder confirm(true);
    auto *last = openTemplateEditor(*model, *fresh, std::nullopt, nullptr);
    const QPointer<TemplateEditorSheet> guard(last);
    type(last->titleField(), QStringLiteral("Erstantwort Herbst"));
    last->deleteTemplate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !guard; }, 15'000));
    EXPECT_EQ(confirm.asked, QStringList{QStringLiteral("Vorlage „Erstantwort Herbst“ löschen?")});
    EXPECT_FALSE(storedNamed(QStringLiteral("Erstantwort Sommer")));
}

TEST_F(TemplatesScreen, AContractOfEveryBlockTypeIsSavedAndOpensUnchanged)
{
    TemplateEditorSheet sheet(*model, blankContract(), std::nullopt);
    sheet.resize(1280, 800);
    sheet.show();
    DocumentBuilder *builder = sheet.builder();
    ASSERT_TRUE(builder->isVisible());
    for (const DocBlockCatalog::Entry &entry : DocBlockCatalog::palette())
        builder->insert(DocBlockCatalog::make(entry.type));
    ASSERT_EQ(sheet.draft().blocks.size(), 23);
    const DocPresets presets = KeldoraTest::await(loadPresets(TemplateServer::of(*model)));
    ASSERT_FALSE(presets.sectionPresets.isEmpty());
    builder->addPreset(presets.sectionPresets.first());
    ASSERT_GT(sheet.draft().blocks.size(), 23);
    EXPECT_EQ(builder->selectedIndex(), 23) << "the preset's first block is selected";
    type(sheet.titleField(), QStringLiteral("Vertrag mit allem"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return builder->renderCount() > 0; }, 15'000));
    EXPECT_TRUE(builder->previewHtml().contains(u"data-bid"));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(sheet, QStringLiteral("template-editor-contract-1280")));
    sheet.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(sheet, QStringLiteral("template-editor-contract-1024")));
    const Blocks blocks = sheet.draft().blocks;
    ASSERT_TRUE(saved(sheet));

    const std::optional<TemplateRaw> fresh = storedNamed(QStringLiteral("Vertrag mit allem"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->kind, u"dokument");
    ASSERT_TRUE(fresh->blocks);
    EXPECT_EQ(*fresh->blocks, blocks);
    EXPECT_FALSE(fresh->bodyHtml.value_or(QString()).isEmpty());
    const TemplateEditorSheet again(*model, *fresh, std::nullopt);
    EXPECT_EQ(again.draft().blocks, blocks);
}

// The ink `text` leaves on `tile`: the bounds of what differs between the tile drawn with and without it.
QRect inkOfText(QToolButton &tile)
{
    const QImage with = tile.grab().toImage();
    const QString text = tile.text();
    tile.setText(QString());
    const QImage without = tile.grab().toImage();
    tile.setText(text);
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Each tile of the block catalogue shows its title whole in both window sizes, the dots of
// "Überschrift" too: the ink drawn is as high and as wide as the title's own.
TEST_F(TemplatesScreen, TheBlockCataloguesTilesShowTheirTitlesWhole)
{
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        TemplateEditorSheet sheet(*model, blankContract(), std::nullopt);
        sheet.resize(size);
        sheet.show();
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(sheet));
        int tiles = 0;
        for (QToolButton *tile : sheet.builder()->findChildren<QToolButton *>()) {
            if (tile->toolButtonStyle() != Qt::ToolButtonTextUnderIcon || !tile->isVisible())
                continue;
            ++tiles;
            const QRect title = QFontMetrics(tile->font()).tightBoundingRect(tile->text());
            const QRect ink = inkOfText(*tile);
            EXPECT_GE(ink.height() + 1, title.height()) << tile->text().toStdString();
            EXPECT_GE(ink.width() + 1, title.width()) << tile->text().toStdString();
        }
        EXPECT_EQ(tiles, DocBlockCatalog::palette().size());
        EXPECT_TRUE(KeldoraTest::saveScreenshot(
            sheet, QStringLiteral("template-block-catalogue-%1x%2").arg(size.width()).arg(size.height())));
    }
}

TEST_F(TemplatesScreen, TheEditorsKindsAndUnsavedEdits)
{
    TemplateRaw other;
    other.id = 999999;
    other.kind = QStringLiteral("angebot");
    other.body = QStringLiteral("Angebotstext");
    TemplateEditorSheet unknown(*model, other, std::nullopt);
    EXPECT_FALSE(unknown.builder()->isVisibleTo(&unknown)) << "an unknown kind is edited as an e-mail";
    EXPECT_EQ(unknown.kindPicker()->currentIndex(), -1);
    EXPECT_EQ(unknown.draft().html, u"<p>Angebotstext</p>");

    // Either picker turns the e-mail body into a block when it changes the kind to a document.
    emit unknown.kindPicker()->activated(unknown.kindPicker()->findData(QStringLiteral("dokument")));
    ASSERT_EQ(unknown.draft().blocks.size(), 1);
    EXPECT_EQ(member(unknown.draft().blocks.first(), "text"), u"<p>Angebotstext</p>");
    EXPECT_TRUE(unknown.builder()->isVisibleTo(&unknown));

    // Escape with unsaved edits asks; refused, the sheet stays open.
    KeldoraTest::ConfirmRecorder keep(false);
    auto *sheet = openTemplateEditor(*model, blankEmail(), std::nullopt, nullptr);
    const QPointer<TemplateEditorSheet> guard(sheet);
    QTest::keyClicks(sheet->titleField(), QStringLiteral("Entwurf"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(keep.asked, QStringList{QStringLiteral("Änderungen verwerfen?")});
    EXPECT_TRUE(guard && guard->isVisible());
}

TEST_F(TemplatesScreen, ASaveThatFailsAfterTheSheetClosedIsStillShown)
{
    KeldoraTest::ConfirmRecorder discard(true);
    auto *sheet = openTemplateEditor(*model, blankContract(), std::nullopt, nullptr);
    const QPointer<TemplateEditorSheet> guard(sheet);
    type(sheet->titleField(), QStringLiteral("Geht verloren"));
    model.server().stop();
    sheet->save();
    sheet->requestClose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !guard; }, 5'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, 20'000));
    EXPECT_TRUE(alerts.shown.first().startsWith(u"Vorlage nicht gespeichert")) << alerts.shown.first().toStdString();
    model.server().restart();
}

TEST_F(TemplatesScreen, ThePreviewRunsNoScriptOfThePageAndGoesNowhere)
{
    DocPreview preview;
    preview.resize(800, 600);
    preview.show();
    ASSERT_NE(preview.findChild<QWebEngineView *>(), nullptr);
    QStringList clicked;
    QObject::connect(&preview, &DocPreview::blockClicked, [&clicked](const QString &id) { clicked.append(id); });
    const QString hostile = QStringLiteral(
        "<div data-bid=\"b1\" id=\"first\"><p>Preis</p><a id=\"away\" href=\"https://example.org/\">weg</a></div>"
        "<script>document.body.setAttribute('data-pwned','1');</script>"
        "<img src=\"x\" onerror=\"document.body.setAttribute('data-pwned','2')\">"
        "<iframe src=\"file:///etc/passwd\" id=\"file\"></iframe>"
        "<meta http-equiv=\"refresh\" content=\"0;url=https://example.org/\">");
    int ready = 0;
    QObject::connect(&preview, &DocPreview::pageReady, [&ready] { ++ready; });
    preview.showDocument(hostile, QString(), QStringLiteral("b1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready > 0; }, 20'000));
    // The page's script and its image's error handler would have run before its load ended.

    EXPECT_EQ(evaluate(preview, QStringLiteral("document.body.getAttribute('data-pwned')")), QVariant());
    EXPECT_EQ(evaluate(preview, QStringLiteral("document.getElementById('first').className")).toString(), u"kv-sel");
    EXPECT_TRUE(evaluate(preview,
                         QStringLiteral("(function(){try{return document.getElementById('file').contentDocument"
                                        "?document.getElementById('file').contentDocument.body.innerText:'';}"
                                        "catch(e){return '';}})()"))
                    .toString()
                    .isEmpty());
    const QUrl shown = pageOf(preview).url();

    evaluate(preview, QStringLiteral("document.getElementById('away').click(); true"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clicked.isEmpty(); }, 10'000));
    EXPECT_EQ(clicked.first(), u"b1");
    // A script of the test's own runs after the page's tasks queued before it: the click's own
    // default action and the page's refresh have been handled.
    ASSERT_EQ(evaluate(preview, QStringLiteral("true")), QVariant(true));
    EXPECT_EQ(pageOf(preview).url(), shown) << "neither the link nor the page's refresh navigated";
    EXPECT_EQ(preview.loadCount(), 1);

    // A new selection alone moves the marking without loading the page again.
    preview.showDocument(hostile, QString(), std::nullopt);
    EXPECT_EQ(preview.loadCount(), 1);
}

TEST_F(TemplatesScreen, TheWithdrawalSettingIsSavedAsTyped)
{
    WithdrawalSection section(*model, true, QStringLiteral("Alte Belehrung"));
    section.toggle()->setChecked(false);
    section.policyField()->clear();
    const qint64 before = model->changeCount();
    section.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > before || !alerts.shown.isEmpty(); }, 15'000));
    const auto page = KeldoraTest::await(model->api().templatesPage(Operations::TemplatesPage::Input::Body{}));
    const auto &withdrawal = page.ok().body.json().result.withdrawal;
    EXPECT_FALSE(withdrawal.enabled);
    EXPECT_EQ(withdrawal.policyText, u"");
    section.showStored(true, QStringLiteral("vom Server"));
    EXPECT_TRUE(section.toggle()->isChecked()) << "once saved, a newer load shows";
    section.policyField()->setPlainText(QStringLiteral("getippt"));
    section.showStored(false, QStringLiteral("noch neuer"));
    EXPECT_EQ(section.policyField()->toPlainText(), u"getippt") << "typed text stays over a reload";
}

// "Abbrechen" and Escape ask before they drop pasted HTML, and close at once over none.
TEST_F(TemplatesScreen, TheImportAsksBeforeItDropsPastedHtml)
{
    KeldoraTest::AskedQuestions questions(false);
    const auto cancelOf = [](TemplateImportSheet &sheet) {
        for (QPushButton *button : sheet.findChildren<QPushButton *>())
            if (button->text() == u"Abbrechen")
                return button;
        return static_cast<QPushButton *>(nullptr);
    };

    TemplateImportSheet empty(*model);
    empty.show();
    empty.next();
    QTest::keyClick(&empty, Qt::Key_Escape);
    EXPECT_FALSE(empty.isVisible());
    EXPECT_TRUE(questions.asked.isEmpty());

    TemplateImportSheet sheet(*model);
    sheet.show();
    sheet.next();
    sheet.setRaw(QStringLiteral("<p>Neue Termine sind da.</p>"));
    QTest::keyClick(&sheet, Qt::Key_Escape);
    cancelOf(sheet)->click();
    const QString question = QStringLiteral("Änderungen verwerfen? Das eingefügte HTML ist noch nicht importiert.");
    EXPECT_EQ(questions.asked, (QStringList{question, question}));
    EXPECT_TRUE(sheet.isVisible());
    questions.answer = true;
    cancelOf(sheet)->click();
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(TemplatesScreen, PastedHtmlIsImportedAsANewTemplate)
{
    TemplateImportSheet sheet(*model);
    sheet.resize(1024, 700);
    sheet.show();
    EXPECT_EQ(sheet.source(), u"canva");
    sheet.setSource(QStringLiteral("mailchimp"));
    EXPECT_EQ(sheet.source(), u"mailchimp");
    EXPECT_TRUE(KeldoraTest::saveScreenshot(sheet, QStringLiteral("template-import-sources-1024")));
    EXPECT_TRUE(sheet.forwardButton()->isEnabled());
    sheet.next();
    EXPECT_FALSE(sheet.forwardButton()->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "<!DOCTYPE html><html><head><title>Herbst-Newsletter</title><style>p{}</style></head>"
        "<body><h1>Hallo</h1><p>Neue Termine sind da.</p><a href=\"javascript:alert(1)\">x</a></body></html>"));
    sheet.pasteFromClipboard();
    EXPECT_TRUE(sheet.forwardButton()->isEnabled());
    EXPECT_TRUE(KeldoraTest::saveScreenshot(sheet, QStringLiteral("template-import-html-1024")));
    sheet.next();
    EXPECT_EQ(sheet.nameField()->text(), u"Herbst-Newsletter");
    EXPECT_EQ(sheet.keyField()->text(), u"herbst_newsletter");
    EXPECT_EQ(sheet.subjectField()->text(), u"Herbst-Newsletter");
    const qint64 before = model->changeCount();
    sheet.import();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->changeCount() > before || !sheet.error().isEmpty(); }, 15'000));
    EXPECT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    EXPECT_EQ(model->changeCount(), before + 1);
    const std::optional<TemplateRaw> imported = storedNamed(QStringLiteral("Herbst-Newsletter"));
    ASSERT_TRUE(imported);
    EXPECT_TRUE(imported->bodyHtml.value_or(QString()).contains(u"Neue Termine")) << imported->bodyHtml->toStdString();
}
