#include "TemplateEditorSheet.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/Templates/DocumentBuilder.h"
#include "Screens/Templates/FieldRows.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/VariableMenu.h"
#include "Sheets/SheetForm.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/KeyText.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/Popover.h"
#include "UI/RichTextField.h"
#include "UI/SmallViews.h"
#include "UI/Color.h"

#include "KeldoraKit/FailureText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::Templates {

namespace {

using KeldoraAPI::JSONValue;

const QString emailKeyHint = QStringLiteral("z. B. erstantwort_frei");

// Sends the template: a document is rendered by the server first. Not tied to the sheet: closed
// meanwhile, a success still reloads the screens of templates (before the sheet hears of it) and a
// failure is still shown.
QCoro::Task<> sendTemplate(QPointer<SessionContext> model, TemplateServer server, TemplateDraft draft,
                           QPointer<TemplateEditorSheet> sheet, std::unique_ptr<UI::RunningWrite> claim,
                           std::function<void(std::optional<QString>)> finished)
{
    std::optional<QString> error;
    std::optional<UI::ScreenContext::ChangeHold> hold(std::in_place, model);
    try {
        JSONValue body;
        if (draft.isDocument()) {
            const RenderedBlocks rendered = co_await renderBlocks(server, draft.blocks, false);
            body = draft.documentSaveBody(rendered);
        } else {
            body = draft.emailSaveBody();
        }
        co_await sendTemplateWrite(server, QStringLiteral("templates.save"), std::move(body));
    } catch (...) {
        error = KeldoraKit::errorMessage(std::current_exception());
    }
    hold.reset();
    claim.reset();
    if (sheet) {
        finished(error);
    } else if (error) {
        UI::Alerts::show(QStringLiteral("Vorlage nicht gespeichert"), *error);
    }
}

} // namespace

TemplateEditorSheet::TemplateEditorSheet(SessionContext &model, TemplateRaw t, std::optional<DocPresets> presets,
                                         QWidget *parent)
    : QDialog(parent)
    , m_model(&model)
    , m_presets(std::move(presets))
    , m_draft(TemplateDraft::prepared(std::move(t)))
    , m_opened(m_draft)
{
    setWindowTitle(QStringLiteral("Vorlage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(UI::divider(this));
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(14, 6, 14, 6);
    m_error->setStyleSheet(QStringLiteral("background:rgba(215,0,21,20)"));
    UI::PageParts::tint(m_error, UI::Color::errorTint());
    m_error->hide();
    layout->addWidget(m_error);

    m_modes = new QStackedWidget(this);
    auto *scroll = new QScrollArea(m_modes);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(buildEmailEditor());
    m_modes->addWidget(scroll);
    m_builder = new DocumentBuilder(model, m_modes);
    m_builder->setPresets(m_presets);
    connect(m_builder, &DocumentBuilder::blocksChanged, this,
            [this](const Blocks &blocks) { m_draft.blocks = blocks; });
    m_modes->addWidget(m_builder);
    layout->addWidget(m_modes, 1);

    auto *details = new UI::Popover(*m_details, UI::Popover::Side::below, QSize(340, 250), buildDetails());
    connect(m_details, &QToolButton::clicked, details, &UI::Popover::open);

    auto *saveShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveShortcut, &QShortcut::activated, this, [this] {
        if (m_save->isEnabled())
            save();
    });

    showDraft();
    loadVars();
}

QWidget *TemplateEditorSheet::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);

    m_title = new QLineEdit(header);
    m_title->setFrame(false);
    m_title->setPlaceholderText(QStringLiteral("Titel der Vorlage"));
    m_title->setAccessibleName(QStringLiteral("Titel der Vorlage"));
    QFont title = m_title->font();
    title.setPointSizeF(title.pointSizeF() * 1.35);
    title.setWeight(QFont::DemiBold);
    m_title->setFont(title);
    m_title->setMaximumWidth(360);
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) { m_draft.t.name = text; });
    row->addWidget(m_title, 1);

    m_details = new QToolButton(header);
    m_details->setText(QStringLiteral("Details"));
    m_details->setIcon(UI::AppSymbol::icon(QStringLiteral("slider.horizontal.3"), 12, {QPalette::ButtonText, this}));
    m_details->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_details->setToolTip(QStringLiteral("Interner Schlüssel, Typ und Betreff"));
    row->addWidget(m_details);
    row->addStretch(1);

    m_delete = new QPushButton(QStringLiteral("Löschen"), header);
    m_delete->setFlat(true);
    m_delete->setToolTip(QStringLiteral("Vorlage löschen"));
    connect(m_delete, &QPushButton::clicked, this, &TemplateEditorSheet::deleteTemplate);
    row->addWidget(m_delete);

    m_save = new QPushButton(QStringLiteral("Speichern"), header);
    m_save->setDefault(false);
    m_save->setAutoDefault(false);
    makeProminent(m_save);
    m_save->setToolTip(UI::withKeys(QStringLiteral("Speichern"), QKeySequence::Save));
    connect(m_save, &QPushButton::clicked, this, &TemplateEditorSheet::save);
    row->addWidget(m_save);

    auto *close = new QToolButton(header);
    close->setIcon(UI::AppSymbol::icon(QStringLiteral("xmark"), 12, {QPalette::ButtonText, this}));
    close->setAutoRaise(true);
    close->setToolTip(UI::withKeys(QStringLiteral("Schließen"), QKeySequence(Qt::Key_Escape)));
    close->setAccessibleName(QStringLiteral("Schließen"));
    connect(close, &QToolButton::clicked, this, &TemplateEditorSheet::requestClose);
    row->addWidget(close);
    return header;
}

QComboBox *TemplateEditorSheet::kindCombo(QWidget *parent)
{
    auto *picker = new QComboBox(parent);
    picker->addItem(QStringLiteral("E-Mail"), QStringLiteral("email"));
    picker->addItem(QStringLiteral("Dokument"), QStringLiteral("dokument"));
    picker->setAccessibleName(QStringLiteral("Typ"));
    connect(picker, &QComboBox::activated, this,
            [this, picker](int index) { changeKind(picker->itemData(index).toString()); });
    return picker;
}

QWidget *TemplateEditorSheet::buildEmailEditor()
{
    auto *editor = new QWidget(this);
    auto *layout = new QVBoxLayout(editor);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);

    auto *firstRow = new QHBoxLayout;
    firstRow->setSpacing(12);
    m_key = new QLineEdit(editor);
    m_key->setPlaceholderText(emailKeyHint);
    connect(m_key, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.t.key = text;
        showDraft();
    });
    m_kind = kindCombo(editor);
    firstRow->addWidget(UI::PageParts::labelled(QStringLiteral("Interner Schlüssel"), m_key, editor), 1);
    firstRow->addWidget(UI::PageParts::labelled(QStringLiteral("Typ"), m_kind, editor), 0, Qt::AlignTop);
    layout->addLayout(firstRow);

    m_subject = new QLineEdit(editor);
    connect(m_subject, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.t.subject = text;
        showDraft();
    });
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Betreff / Titel"), m_subject, editor));

    auto *content = new QWidget(editor);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(8);
    m_body = new UI::RichTextField(content);
    m_body->setMinHeight(280);
    m_body->setAccessibleName(QStringLiteral("Inhalt (HTML)"));
    connect(m_body, &UI::RichTextField::htmlChanged, this, [this](const QString &html) { m_draft.html = html; });
    contentLayout->addWidget(m_body);
    m_variables = new VariableMenu(
        false, [this](const QString &token) { m_body->insertAtCursor(token); }, content);
    contentLayout->addWidget(m_variables, 0, Qt::AlignLeft);
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Inhalt (HTML)"), content, editor));
    layout->addStretch(1);
    return editor;
}

QWidget *TemplateEditorSheet::buildDetails()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    m_detailsKey = new QLineEdit(panel);
    connect(m_detailsKey, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.t.key = text;
        showDraft();
    });
    m_detailsKind = kindCombo(panel);
    m_detailsSubject = new QLineEdit(panel);
    connect(m_detailsSubject, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.t.subject = text;
        showDraft();
    });
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Interner Schlüssel"), m_detailsKey, panel));
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Typ"), m_detailsKind, panel));
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Betreff / Titel"), m_detailsSubject, panel));
    layout->addStretch(1);
    m_detailsPanel = panel;
    return panel;
}

void TemplateEditorSheet::changeKind(const QString &kind)
{
    m_draft.changeKind(kind);
    showDraft();
}

void TemplateEditorSheet::showDraft()
{
    const auto setText = [](QLineEdit *field, const QString &text) {
        if (field->text() != text)
            field->setText(text);
    };
    setText(m_title, m_draft.t.name);
    setText(m_key, m_draft.t.key);
    setText(m_detailsKey, m_draft.t.key);
    setText(m_subject, m_draft.t.subject);
    setText(m_detailsSubject, m_draft.t.subject);
    m_detailsKey->setPlaceholderText(m_draft.t.kind == u"email" ? emailKeyHint
                                                                : QStringLiteral("z. B. fotografie_vertrag"));
    for (QComboBox *picker : {m_kind, m_detailsKind})
        picker->setCurrentIndex(picker->findData(m_draft.t.kind));
    m_body->setHtml(m_draft.html);
    m_delete->setVisible(m_draft.t.id.has_value());
    if (m_builder->blocks() != m_draft.blocks)
        m_builder->setBlocks(m_draft.blocks);
    showMode();
}

void TemplateEditorSheet::showMode()
{
    const bool document = m_draft.isDocument();
    const bool changed = m_modes->currentIndex() != (document ? 1 : 0) || !m_showing;
    m_modes->setCurrentIndex(document ? 1 : 0);
    m_builder->setActive(document);
    if (!changed)
        return;
    m_showing = true;
    // The sizes a document and an e-mail ask for, within the room the screen has.
    const QSize least = document ? QSize(1240, 820) : QSize(820, 640);
    const QSize ideal = document ? QSize(1400, 900) : QSize(900, 720);
    const QSize room = screen() ? screen()->availableSize() : ideal;
    setMinimumSize(least.boundedTo(room));
    const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
    resize(ideal.boundedTo(window ? window->size().expandedTo(minimumSize()) : room));
}

void TemplateEditorSheet::showError(const std::optional<QString> &error)
{
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
}

bool TemplateEditorSheet::saving() const
{
    return UI::Trigger(m_save).runsNow();
}

QString TemplateEditorSheet::error() const
{
    return m_error->isVisible() ? m_error->text() : QString();
}

void TemplateEditorSheet::save()
{
    if (!m_model || UI::Trigger(m_save).running())
        return;
    auto claim = std::make_unique<UI::RunningWrite>(m_save);
    m_save->setText(QStringLiteral("Speichern …"));
    showError(std::nullopt);
    sendTemplate(m_model, TemplateServer::of(*m_model), m_draft, this, std::move(claim),
                 [self = QPointer(this)](std::optional<QString> error) {
                     if (self)
                         self->finishSave(error);
                 });
}

void TemplateEditorSheet::finishSave(const std::optional<QString> &error)
{
    m_save->setText(QStringLiteral("Speichern"));
    if (error) {
        showError(error);
        return;
    }
    m_opened = m_draft;
    accept();
}

void TemplateEditorSheet::deleteTemplate()
{
    if (!m_draft.t.id || !m_model)
        return;
    const QString question = QStringLiteral("Vorlage „%1“ löschen?").arg(m_draft.t.name);
    if (!UI::Alerts::confirmDestructive(question, QString(), QStringLiteral("Löschen")))
        return;
    const TemplateServer server = TemplateServer::of(*m_model);
    const JSONValue body = JSONValue::object({{QStringLiteral("id"), JSONValue::number(double(*m_draft.t.id))}});
    UI::perform(*m_model, m_delete, [server, body, self = QPointer(this)]() -> QCoro::Task<> {
        co_await sendTemplateWrite(server, QStringLiteral("templates.delete"), body);
        if (self) {
            self->m_opened = self->m_draft;
            self->accept();
        }
    });
}

void TemplateEditorSheet::requestClose()
{
    if (hasUnsavedEdits()
        && !UI::Alerts::confirmDiscard(QStringLiteral("Die Vorlage hat Änderungen, die noch nicht gespeichert sind.")))
        return;
    m_opened = m_draft;
    QDialog::reject();
}

void TemplateEditorSheet::reject()
{
    requestClose();
}

QCoro::Task<> TemplateEditorSheet::loadVars()
{
    if (!m_model)
        co_return;
    const QPointer<TemplateEditorSheet> self(this);
    QList<TemplateVarGroup> groups;
    try {
        groups = co_await loadVarGroups(TemplateServer::of(*m_model));
    } catch (...) {
        groups.clear(); // the menus then offer no variables
    }
    if (!self)
        co_return;
    m_vars = groups;
    m_variables->setGroups(m_vars);
    m_builder->setVars(m_vars);
    emit varsLoaded();
}

TemplateEditorSheet *openTemplateEditor(SessionContext &model, TemplateRaw t, std::optional<DocPresets> presets,
                                        QWidget *parent)
{
    auto *sheet = new TemplateEditorSheet(model, std::move(t), std::move(presets), parent);
    presentSheet(sheet);
    return sheet;
}

} // namespace Keldora::Templates
