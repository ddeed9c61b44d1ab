#include "ComposeSheet.h"

#include "Screens/Compose/ComposeModel.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/ClockField.h"
#include "UI/KeptRoom.h"
#include "UI/FileDrop.h"
#include "UI/HitRoom.h"
#include "UI/KeyText.h"
#include "UI/Menu.h"
#include "UI/Prompts.h"
#include "UI/SmallViews.h"
#include "UI/WaitingFileDialog.h"
#include "UI/Color.h"
#include "UI/PageParts.h"

#include "KeldoraKit/KeldoAI/KeldoAIEvent.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace Keldora {

namespace {

const QKeySequence sendKeys(Qt::CTRL | Qt::Key_Return);
// The contact hits shown without scrolling.
constexpr int roomedHits = 4;

QToolButton *menuButton(const QString &text, const QString &symbol, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(UI::AppSymbol::icon(symbol, 12, parent->palette().text().color()));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    UI::buttonMenu(*button);
    return button;
}

} // namespace

ComposeSheet::ComposeSheet(ComposeModel *model, QWidget *parent)
    : QDialog(parent)
    , m_model(model)
{
    m_model->setParent(this);
    setWindowTitle(QStringLiteral("E-Mail"));
    // At least what its rows need, so that a row that shows later (the time of a later send) widens
    // the sheet instead of squeezing its neighbours.
    resize(640, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The header: recipient and subject.
    auto *header = new QWidget(this);
    auto *form = new QFormLayout(header);
    form->setContentsMargins(16, 12, 16, 8);
    auto *recipientCell = new QWidget(header);
    auto *recipientColumn = new QVBoxLayout(recipientCell);
    recipientColumn->setContentsMargins(0, 0, 0, 0);
    auto *recipientLine = new QHBoxLayout;
    m_recipient = UI::plainLabel(QString(), recipientCell);
    m_recipient->setObjectName(QStringLiteral("recipient"));
    m_change = UI::linkButton(QStringLiteral("Ändern"), recipientCell);
    m_change->setToolTip(QStringLiteral("Anderen Empfänger wählen"));
    m_projectMark = new QLabel(QStringLiteral("(Projekt)"), recipientCell);
    m_projectMark->setForegroundRole(QPalette::PlaceholderText);
    recipientLine->addWidget(m_recipient);
    recipientLine->addWidget(m_change);
    recipientLine->addWidget(m_projectMark);
    recipientLine->addStretch();
    recipientColumn->addLayout(recipientLine);
    m_search = new QLineEdit(recipientCell);
    m_search->setPlaceholderText(QStringLiteral("Kontakt suchen"));
    m_search->setAccessibleName(QStringLiteral("An"));
    recipientColumn->addWidget(m_search);
    // The hits come in a room of their own below the field, so that "Betreff" stays where it is.
    m_hits = new QWidget(recipientCell);
    auto *hitList = new QVBoxLayout(m_hits);
    hitList->setContentsMargins(0, 0, 0, 0);
    m_hitRows = new QVBoxLayout;
    m_hitRows->setContentsMargins(0, 0, 0, 0);
    m_hitRows->setSpacing(2);
    hitList->addLayout(m_hitRows);
    hitList->addStretch(1);
    const std::unique_ptr<QPushButton> sample(UI::linkButton(QStringLiteral("A"), nullptr));
    m_hitRoom = UI::hitRoom(*m_hits, roomedHits, sample->sizeHint().height() + m_hitRows->spacing(), recipientCell);
    recipientColumn->addWidget(m_hitRoom);
    form->addRow(QStringLiteral("An"), recipientCell);
    m_subject = new QLineEdit(header);
    form->addRow(QStringLiteral("Betreff"), m_subject);
    layout->addWidget(header);

    // Why a reply cannot be sent comes in room kept for it, so that the text below stays where it is.
    if (m_model->state().request.isReply()) {
        m_blocker = new UI::KeptNotice(this, ComposeState::replyBlockers());
        m_blocker->setObjectName(QStringLiteral("blocker"));
        m_blocker->setContentsMargins(16, 0, 16, 8);
        UI::PageParts::tint(m_blocker, UI::Color::errorTint());
        layout->addWidget(m_blocker);
    }

    // The text, with the template's hint over its bottom-left corner.
    auto *editorArea = new QWidget(this);
    auto *editorLayout = new QVBoxLayout(editorArea);
    editorLayout->setContentsMargins(8, 8, 8, 8);
    m_editor = new QPlainTextEdit(editorArea);
    editorLayout->addWidget(m_editor, 1);
    m_hint = UI::captionLabel(
        QStringLiteral("Formatierung aus der Vorlage wird übernommen, solange du den Text nicht änderst."), editorArea);
    m_hint->setContentsMargins(10, 0, 10, 0);
    editorLayout->addWidget(m_hint);
    layout->addWidget(editorArea, 1);

    m_strip = new QWidget(this);
    m_chips = new QHBoxLayout(m_strip);
    m_chips->setContentsMargins(12, 4, 12, 4);
    m_chips->addStretch();
    layout->addWidget(m_strip);

    layout->addWidget(UI::divider(this));

    // The bottom bar.
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    m_templates = menuButton(QStringLiteral("Vorlage"), QStringLiteral("doc.text"), this);
    m_attach = new QPushButton(UI::AppSymbol::icon(QStringLiteral("paperclip"), 12, palette().text().color()),
                               QStringLiteral("Anhang"), this);
    m_attach->setToolTip(QStringLiteral("Dateien anhängen"));
    m_attach->setAutoDefault(false);
    m_ai = menuButton(QStringLiteral("Keldo AI"), QStringLiteral("sparkles"), this);
    m_ai->setToolTip(QStringLiteral("Keldo AI – KI-Assistent"));
    m_schedule = new QCheckBox(QStringLiteral("Später senden"), this);
    m_schedule->setToolTip(QStringLiteral("Versand für einen späteren Zeitpunkt planen"));
    m_when = UI::clockPicker(
        KeldoraKit::CalendarMath::Clock::local, m_model->state().scheduledFor,
        [this](const QDateTime &when) { m_model->setScheduledFor(when.toUTC()); }, this);
    // The picker takes no moment before now: said where it stays, not in a tool tip that fades.
    m_whenLimit = UI::captionLabel(QStringLiteral("frühestens jetzt"), this);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setAutoDefault(false);
    // Return in a field never sends: only the button and Strg+Eingabe do.
    m_send = new QPushButton(this);
    m_send->setAutoDefault(false);
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_templates, m_attach, m_ai, m_schedule, m_when, m_whenLimit})
        bar->addWidget(control);
    bar->addStretch();
    bar->addWidget(cancel);
    bar->addWidget(m_send);
    layout->addLayout(bar);

    const ComposeState &state = m_model->state();
    m_attach->setVisible(state.offersAttachments());
    m_schedule->setVisible(state.offersSchedule());
    // The time of a later send and its limit keep their room: the sheet does not widen as they come.
    if (state.offersSchedule()) {
        UI::keepRoomWhileHidden(*m_when);
        UI::keepRoomWhileHidden(*m_whenLimit);
    }
    if (state.offersAttachments())
        new UI::FileDrop(this, QStringLiteral("Loslassen zum Anhängen"), {}, [this](const QList<QUrl> &files) {
            QStringList paths;
            for (const QUrl &file : files)
                paths.append(file.toLocalFile());
            m_model->attach(paths);
        });
    buildMenus();

    connect(m_search, &QLineEdit::textChanged, m_model, &ComposeModel::setContactQuery);
    connect(m_change, &QPushButton::clicked, m_model, &ComposeModel::clearRecipient);
    connect(m_subject, &QLineEdit::textEdited, m_model, &ComposeModel::setSubject);
    // Only what the user changed counts as an edit: the field normalises the text it is given (line
    // ends, no-break spaces, separators), which must not drop the HTML of a template.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editor->toPlainText();
        if (m_showingText || text == m_shownText)
            return;
        m_shownText = text;
        m_shownStateText = text;
        m_model->editText(text);
    });
    connect(m_schedule, &QCheckBox::toggled, m_model, &ComposeModel::setSchedule);
    connect(m_attach, &QPushButton::clicked, this, &ComposeSheet::pickFiles);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, m_model, [this] { m_model->send(); });
    auto *sendKey = new QShortcut(sendKeys, this);
    connect(sendKey, &QShortcut::activated, m_send, &QPushButton::click);
    connect(m_model, &ComposeModel::changed, this, &ComposeSheet::sync);
    connect(m_model, &ComposeModel::hitsChanged, this, &ComposeSheet::syncHits);
    connect(m_model, &ComposeModel::closeRequested, this, &QDialog::accept);

    if (m_model->state().request.isReply() && m_model->context()) {
        UI::keepThroughRemoval(*cancel);
        UI::keepThroughRemoval(*m_blocker);
        m_original = std::make_unique<UI::ShownRecord>(
            *m_model->context(), *this, UI::RecordRef{QStringLiteral("messages"), m_model->state().request.id}, [this] {
                m_model->originalWent();
                UI::withdraw(*this);
            });
    }
    sync();
    m_model->prepare();
}

void ComposeSheet::reject()
{
    if (m_model->hasUnsentEdits()
        && !UI::Alerts::confirmDiscard(QStringLiteral("Die Nachricht ist noch nicht gesendet.")))
        return;
    QDialog::reject();
}

void ComposeSheet::buildMenus()
{
    UI::Menu *ai = UI::buttonMenu(*m_ai);
    if (m_model->state().request.isReply())
        ai->entry(QStringLiteral("Antwort entwerfen"), m_model,
                  [this] { m_model->assist(ComposeRules::replyBody(m_model->state())); });
    ai->entry(QStringLiteral("Mit KI schreiben …"), this, [this] { askToWrite(); });
    UI::Menu *rewrite = ai->subMenu(QStringLiteral("Umformulieren"));
    rewrite->setObjectName(QStringLiteral("rewrite"));
    for (const auto &mode : KeldoraKit::KeldoAI::rewriteModes())
        rewrite->entry(mode.label, m_model,
                       [this, key = mode.key] { m_model->assist(ComposeRules::rewriteBody(m_model->state(), key)); });
    QAction *subject = ai->entry(QStringLiteral("Betreff vorschlagen"), m_model, [this] { m_model->suggestSubject(); });
    subject->setObjectName(QStringLiteral("subject"));
}

void ComposeSheet::askToWrite()
{
    const std::optional<QString> instructions =
        UI::Prompts::text(QStringLiteral("Was soll die E-Mail sagen?"), QStringLiteral("Stichpunkte oder Anweisung"));
    if (instructions)
        m_model->assist(ComposeRules::composeBody(m_model->state(), *instructions));
}

void ComposeSheet::pickFiles()
{
    UI::askForFilesToOpen(this, QStringLiteral("Dateien anhängen"), m_model,
                          [model = m_model](const QStringList &files) { model->attach(files); });
}

void ComposeSheet::sync()
{
    const ComposeState &state = m_model->state();
    const bool reply = state.request.isReply();
    const bool searching = !reply && !state.to;
    m_recipient->setText(reply ? state.replyRecipient() : state.to ? state.to->name : QString());
    m_recipient->setVisible(!searching);
    m_change->setVisible(!reply && state.to && state.request.kind == ComposeRequest::Kind::newMail);
    m_projectMark->setVisible(!reply && state.to && state.request.kind == ComposeRequest::Kind::project);
    m_search->setVisible(searching);
    m_hitRoom->setVisible(searching);
    if (m_subject->text() != state.subject)
        m_subject->setText(state.subject);
    if (state.text != m_shownStateText) {
        m_shownStateText = state.text;
        m_showingText = true;
        m_editor->setPlainText(state.text);
        m_showingText = false;
        m_shownText = m_editor->toPlainText();
    }
    m_hint->setVisible(state.bodyHtml.has_value());
    if (m_blocker)
        m_blocker->say(state.sendBlocker().value_or(QString()));

    syncChips(state.attachments);
    m_strip->setVisible(!state.attachments.isEmpty());

    // The bar.
    UI::Menu *templates = UI::buttonMenu(*m_templates);
    if (templates->actions().size() != m_model->templates().size()) {
        templates->clear();
        for (const ComposeModel::Template &t : m_model->templates())
            templates->entry(UI::literalTitle(t.name), m_model, [this, id = t.id] { m_model->applyTemplate(id); });
    }
    m_templates->setEnabled(!state.originalGone && !m_model->templates().isEmpty());
    m_templates->setToolTip(m_model->templates().isEmpty() ? QStringLiteral("Keine Vorlagen gefunden")
                                                           : QStringLiteral("Vorlage einfügen"));
    m_ai->setEnabled(!state.originalGone && !state.aiBusy);
    for (QAction *action : m_ai->menu()->actions()) {
        if (action->menu() || action->objectName() == u"subject")
            action->setEnabled(!state.text.isEmpty());
    }
    m_when->setVisible(state.schedule);
    m_whenLimit->setVisible(state.schedule);
    m_when->setMinimumDateTime(
        KeldoraKit::CalendarMath::clockTime(QDateTime::currentDateTimeUtc(), KeldoraKit::CalendarMath::Clock::local));
    m_send->setText(state.schedule ? QStringLiteral("Planen") : QStringLiteral("Senden"));
    m_send->setToolTip(
        UI::withKeys(state.schedule ? QStringLiteral("Versand planen") : QStringLiteral("Senden"), sendKeys));
    m_send->setEnabled(state.canSend());
}

void ComposeSheet::syncChips(const QList<ComposeState::Attachment> &attachments)
{
    // Each chip is kept by its attachment's id, so that one whose menu is open outlasts every change of
    // the others; only a chip whose attachment went is deleted.
    QHash<qint64, QToolButton *> kept;
    for (const ComposeState::Attachment &attachment : attachments) {
        QToolButton *chip = m_chipsById.take(attachment.id);
        if (!chip)
            chip = attachmentChip(attachment.id);
        chip->setText(UI::literalTitle(attachment.name));
        chip->setToolTip(UI::plainToolTip(attachment.name + QStringLiteral(" – Rechtsklick zum Entfernen")));
        const int place = int(kept.size());
        if (m_chips->indexOf(chip) != place) {
            m_chips->removeWidget(chip);
            m_chips->insertWidget(place, chip);
        }
        kept.insert(attachment.id, chip);
    }
    for (QToolButton *gone : std::as_const(m_chipsById))
        gone->deleteLater();
    m_chipsById = std::move(kept);
}

QToolButton *ComposeSheet::attachmentChip(qint64 id)
{
    auto *chip = new QToolButton(m_strip);
    chip->setIcon(UI::AppSymbol::icon(QStringLiteral("paperclip"), 10, palette().text().color()));
    chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chip, &QWidget::customContextMenuRequested, chip, [this, chip, id](QPoint point) {
        UI::Menu *menu = UI::windowMenu(*chip);
        menu->entry(QStringLiteral("Entfernen"), m_model, [this, id] { m_model->removeAttachment(id); });
        menu->popup(chip->mapToGlobal(point));
    });
    return chip;
}

void ComposeSheet::syncHits()
{
    while (QLayoutItem *item = m_hitRows->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    for (const ComposeModel::ContactHit &hit : m_model->shownHits()) {
        auto *row =
            UI::linkButton(UI::literalTitle(hit.name + QStringLiteral(" · ") + hit.email.value_or(QString())), m_hits);
        connect(row, &QPushButton::clicked, m_model, [this, hit] { m_model->chooseRecipient(hit); });
        m_hitRows->addWidget(row);
    }
}

} // namespace Keldora
