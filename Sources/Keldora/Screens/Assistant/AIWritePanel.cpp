#include "AIWritePanel.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIKit.h"
#include "Screens/Assistant/AIResultBox.h"
#include "Screens/Assistant/AISession.h"
#include "Screens/Assistant/AIStream.h"
#include "Screens/Assistant/AITargetPicker.h"
#include "Screens/Assistant/AssistantPanelFrame.h"
#include "UI/FlowLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace KeldoraKit::KeldoAI;

const QList<std::pair<AIWritePanel::Mode, QString>> modes{
    {AIWritePanel::Mode::reply, QStringLiteral("Antwort entwerfen")},
    {AIWritePanel::Mode::compose, QStringLiteral("Neue E-Mail")},
    {AIWritePanel::Mode::rewrite, QStringLiteral("Umformulieren")},
};

bool blank(const QPlainTextEdit *field)
{
    return field->toPlainText().trimmed().isEmpty();
}

QVBoxLayout *form(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    return layout;
}

} // namespace

AIWritePanel::AIWritePanel(AISession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_stream(new AIStream(session.model(), this))
    , m_rewriteMode(rewriteModes().isEmpty() ? QStringLiteral("improve") : rewriteModes().first().key)
{
    QVBoxLayout *column = scrollingColumn(this);
    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(6);
    for (const auto &[mode, label] : modes) {
        QPushButton *chip = AIKit::chip(label, {}, this);
        connect(chip, &QPushButton::clicked, this, [this, mode] {
            setMode(mode);
            m_stream->reset();
        });
        chipRow->addWidget(chip);
        m_modeChips.append(chip);
    }
    chipRow->addStretch();
    column->addLayout(chipRow);

    m_forms[0] = replyForm();
    m_forms[1] = composeForm();
    m_forms[2] = rewriteForm();
    for (QWidget *widget : m_forms)
        column->addWidget(widget);

    m_result = new AIResultBox(
        session, *m_stream, false, QStringLiteral("Schreibe …"),
        [this] {
            if (m_last)
                start(*m_last);
        },
        this);
    column->addWidget(m_result);
    column->addStretch();

    connect(m_stream, &AIStream::changed, this, &AIWritePanel::refresh);
    connect(&m_session, &AISession::targetChanged, this, &AIWritePanel::refresh);
    for (QPlainTextEdit *field : {m_pasted, m_hints, m_instructions, m_text})
        connect(field, &QPlainTextEdit::textChanged, this, &AIWritePanel::refresh);
    refresh();
}

AIWritePanel::~AIWritePanel()
{
    m_stream->reset();
}

QWidget *AIWritePanel::replyForm()
{
    auto *widget = new QWidget(this);
    QVBoxLayout *layout = form(widget);
    layout->addWidget(mutedText(
        QStringLiteral("Wähle ein Projekt oder einen Kontakt — die KI beantwortet die letzte Kundennachricht mit allen "
                       "Infos aus dem Verlauf. Oder füge eine Nachricht direkt ein."),
        widget));
    layout->addWidget(new AITargetPicker(m_session, QStringLiteral("Projekt oder Kontakt suchen …"), widget));
    m_pasted = aiTextArea(QStringLiteral("… oder Kundennachricht hier einfügen"), 5, widget);
    layout->addWidget(m_pasted);
    m_hints = aiTextArea(
        QStringLiteral(
            "Optional: Worauf soll die Antwort eingehen? z. B. „Termin 14.6. bestätigen, Anzahlung erwähnen“"),
        2, widget);
    layout->addWidget(m_hints);
    m_replyButton = keldoActionButton(QStringLiteral("Antwort entwerfen"), widget);
    layout->addWidget(m_replyButton, 0, Qt::AlignLeft);
    connect(m_replyButton, &QPushButton::clicked, this,
            [this] { start(replyRequest(m_hints->toPlainText(), m_pasted->toPlainText(), m_session.target())); });
    return widget;
}

QWidget *AIWritePanel::composeForm()
{
    auto *widget = new QWidget(this);
    QVBoxLayout *layout = form(widget);
    m_instructions = aiTextArea(
        QStringLiteral("Worum geht es? Stichpunkte reichen, z. B. „Galerie ist online, Danke fürs tolle Shooting, "
                       "Bewertung bei Google erbitten“"),
        4, widget);
    layout->addWidget(m_instructions);
    auto *context = new QVBoxLayout;
    context->setSpacing(6);
    context->addWidget(mutedText(QStringLiteral("Optional: Projekt/Kontakt für persönliche Details"), widget, 12));
    context->addWidget(new AITargetPicker(m_session, QStringLiteral("Projekt oder Kontakt suchen …"), widget));
    layout->addLayout(context);
    m_composeButton = keldoActionButton(QStringLiteral("E-Mail schreiben"), widget);
    layout->addWidget(m_composeButton, 0, Qt::AlignLeft);
    connect(m_composeButton, &QPushButton::clicked, this,
            [this] { start(composeRequest(m_instructions->toPlainText(), m_session.target())); });
    return widget;
}

QWidget *AIWritePanel::rewriteForm()
{
    auto *widget = new QWidget(this);
    QVBoxLayout *layout = form(widget);
    m_text = aiTextArea(QStringLiteral("Text einfügen, der umformuliert oder ausformuliert werden soll …"), 6, widget);
    layout->addWidget(m_text);
    auto *chips = new QWidget(widget);
    auto *flow = new UI::FlowLayout(6, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const RewriteMode &mode : rewriteModes()) {
        QPushButton *chip = AIKit::chip(mode.label, {.compact = true}, chips);
        connect(chip, &QPushButton::clicked, this, [this, key = mode.key] { setRewriteMode(key); });
        flow->addWidget(chip);
        m_rewriteChips.append(chip);
    }
    layout->addWidget(chips);
    m_rewriteButton = keldoActionButton(rewriteTitle(m_rewriteMode), widget);
    layout->addWidget(m_rewriteButton, 0, Qt::AlignLeft);
    connect(m_rewriteButton, &QPushButton::clicked, this,
            [this] { start(rewriteRequest(m_text->toPlainText(), m_rewriteMode)); });
    return widget;
}

void AIWritePanel::setMode(Mode mode)
{
    m_mode = mode;
    refresh();
}

void AIWritePanel::setRewriteMode(const QString &key)
{
    m_rewriteMode = key;
    refresh();
}

void AIWritePanel::start(KeldoraAPI::JSONValue body)
{
    m_last = body;
    m_stream->run(std::move(body));
}

void AIWritePanel::refresh()
{
    const bool busy = m_stream->state().busy();
    const bool targeted = m_session.target().has_value();
    for (qsizetype index = 0; index < modes.size(); ++index) {
        m_modeChips.at(index)->setChecked(modes.at(index).first == m_mode);
        m_forms[index]->setVisible(modes.at(index).first == m_mode);
    }
    for (qsizetype index = 0; index < rewriteModes().size(); ++index)
        m_rewriteChips.at(index)->setChecked(rewriteModes().at(index).key == m_rewriteMode);
    m_pasted->setVisible(!targeted);
    m_replyButton->setEnabled(!busy && (targeted || !blank(m_pasted)));
    m_composeButton->setEnabled(!busy && !blank(m_instructions));
    m_rewriteButton->setText(rewriteTitle(m_rewriteMode));
    m_rewriteButton->setEnabled(!busy && !blank(m_text));
}

} // namespace Keldora
