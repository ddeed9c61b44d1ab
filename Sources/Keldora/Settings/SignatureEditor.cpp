/*
 * Edits one HTML string, held in a shared SignatureState, through a visual field and a source
 * field with a preview. Each field writes its edits into that state, and switching the tab hands
 * the current HTML to the view about to show, so the two views needn't follow each other at every
 * keystroke. Because the state is shared with its holder, an unsaved text can outlast this widget.
 * Saving sends a copy of the HTML and doesn't change the state.
 */
#include "SignatureEditor.h"

#include "UI/ScreenContext.h"
#include "Settings/EmailRules.h"
#include "UI/AppSymbol.h"
#include "UI/MailView.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/RichTextField.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/EmailAccounts.h"
#include "KeldoraAPI/Runtime/Pause.h"
#include "KeldoraKit/Mail/MailHTML.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <chrono>

namespace Keldora {

namespace {

// The fixed height gives the source and the preview equal columns. Adding the content to the
// layout also makes the column its parent, whatever parent it was created with.
QWidget *captioned(const QString &caption, QWidget *content, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *column = UI::PageParts::column(parent, layout, 4);
    layout->addWidget(UI::captionLabel(caption, column));
    layout->addWidget(content);
    content->setFixedHeight(240);
    return column;
}

} // namespace

SignatureEditor::SignatureEditor(UI::ScreenContext &model, std::shared_ptr<SignatureState> state, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_state(std::move(state))
    , m_mode(new QTabBar(this))
    , m_area(new QStackedWidget(this))
    , m_rich(new UI::RichTextField(m_area))
    , m_source(new QPlainTextEdit(this))
    , m_preview(new QStackedWidget(this))
    , m_empty(UI::captionLabel(QStringLiteral("Noch keine Signatur."), m_preview))
    , m_save(UI::PageParts::button(QStringLiteral("Speichern"), {}, {}, this, true))
    , m_saved(UI::captionLabel(QStringLiteral("Gespeichert ✓"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    const UI::SymbolInk symbolColor(QPalette::ButtonText, this);
    m_mode->addTab(UI::AppSymbol::icon(QStringLiteral("pencil"), 12, symbolColor), QStringLiteral("Editor"));
    m_mode->addTab(UI::AppSymbol::icon(QStringLiteral("chevron.left.forwardslash.chevron.right"), 12, symbolColor),
                   QStringLiteral("HTML"));
    m_mode->setDrawBase(false);
    layout->addWidget(m_mode, 0, Qt::AlignLeft);

    m_rich->setMinHeight(150);
    m_area->addWidget(m_rich);
    auto *sourceView = new QWidget(m_area);
    auto *columns = new QHBoxLayout(sourceView);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(10);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(font().pointSizeF() * 0.85);
    m_source->setFont(mono);
    // Filled before textChanged is connected, so this first text doesn't count as an edit.
    m_source->setPlainText(m_state->html);
    columns->addWidget(captioned(QStringLiteral("HTML"), m_source, sourceView), 1, Qt::AlignTop);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setAutoFillBackground(true);
    m_preview->addWidget(m_empty);
    columns->addWidget(captioned(QStringLiteral("Vorschau"), m_preview, sourceView), 1, Qt::AlignTop);
    m_area->addWidget(sourceView);
    layout->addWidget(m_area);

    QHBoxLayout *saving = nullptr;
    QWidget *line = new QWidget(this);
    saving = new QHBoxLayout(line);
    saving->setContentsMargins(0, 0, 0, 0);
    saving->addWidget(m_save);
    UI::PageParts::tint(m_saved, QColor(0x2E, 0x9E, 0x5B));
    m_saved->hide();
    saving->addWidget(m_saved);
    saving->addStretch(1);
    layout->addWidget(line);

    // Connected after both tabs exist: adding the first tab already makes index 0 current, and a
    // handler in place by then would set a remembered source mode back to false. Index 1 is "HTML"
    // by the order of the addTab calls.
    connect(m_mode, &QTabBar::currentChanged, this, [this](int index) {
        m_state->source = index == 1;
        showMode();
    });
    connect(m_rich, &UI::RichTextField::htmlChanged, this, [this](const QString &html) {
        // The state is set before the source field, so that the handler of textChanged finds the
        // same text there and returns instead of drawing a preview.
        m_state->html = html;
        m_source->setPlainText(html);
    });
    connect(m_source, &QPlainTextEdit::textChanged, this, [this] {
        if (m_source->toPlainText() == m_state->html)
            return;
        m_state->html = m_source->toPlainText();
        showPreview();
    });
    connect(m_save, &QPushButton::clicked, this, &SignatureEditor::save);
    m_mode->setCurrentIndex(m_state->source ? 1 : 0);
    // Needed for the visual mode: index 0 is current already, so setting it emits no signal and
    // nothing else would fill the visual field.
    showMode();
}

void SignatureEditor::showMode()
{
    // Each branch catches up on edits made in the other mode: typing in the visual field draws no
    // preview, and typing in the source leaves the visual field as it was.
    if (m_state->source) {
        showPreview();
        m_area->setCurrentIndex(1);
    } else {
        m_rich->setHtml(m_state->html);
        m_area->setCurrentIndex(0);
    }
}

void SignatureEditor::showPreview()
{
    if (!signatureHasContent(m_state->html)) {
        m_preview->setCurrentWidget(m_empty);
        return;
    }
    // The mail view is made at the first signature with content and then reused; until then the
    // caption stands in its place.
    if (!m_web) {
        m_web = new UI::MailView(&KeldoraKit::MailHTML::document, m_preview);
        m_web->setAllowRemoteImages(true);
        m_preview->addWidget(m_web);
    }
    m_web->setMailHtml(m_state->html);
    m_preview->setCurrentWidget(m_web);
}

void SignatureEditor::save()
{
    // The HTML is copied at the click, so typing on during the call doesn't alter what is sent.
    // The note is held by a QPointer because the editor may close while the call or the pause
    // runs.
    UI::perform(m_model, m_save,
                [api = &m_model.api(), html = m_state->html, note = QPointer<QLabel>(m_saved)]() -> QCoro::Task<> {
                    Operations::EmailAccountsSaveSignature::Input input;
                    input.body.payload.html = html;
                    auto saving = api->emailAccountsSaveSignature(std::move(input));
                    const auto output = co_await std::move(saving);
                    // Comes before the note, so that a reply on which ok() throws doesn't show
                    // "Gespeichert ✓".
                    output.ok();
                    if (note)
                        note->show();
                    auto showing = KeldoraAPI::pauseOn(note.data(), std::chrono::seconds(2));
                    co_await std::move(showing);
                    if (note)
                        note->hide();
                });
}

} // namespace Keldora
