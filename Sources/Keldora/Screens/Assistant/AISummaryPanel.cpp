#include "AISummaryPanel.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIKit.h"
#include "Screens/Assistant/AIResultBox.h"
#include "Screens/Assistant/AISession.h"
#include "Screens/Assistant/AIStream.h"
#include "Screens/Assistant/AITargetPicker.h"
#include "Screens/Assistant/AssistantPanelFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

using namespace KeldoraKit::KeldoAI;

AISummaryPanel::AISummaryPanel(AISession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_stream(new AIStream(session.model(), this))
{
    QVBoxLayout *column = scrollingColumn(this);
    column->addWidget(mutedText(
        QStringLiteral("Lass dir ein Projekt oder den kompletten Gesprächsverlauf mit einem Kunden zusammenfassen."),
        this));
    column->addWidget(new AITargetPicker(session, QStringLiteral("Projekt oder Kontakt suchen …"), this));

    m_buttons = new QWidget(this);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_summary = keldoActionButton(QStringLiteral("Projekt zusammenfassen"), m_buttons);
    m_nextSteps = AIKit::button(QStringLiteral("Nächste Schritte vorschlagen"), AIKit::Variant::outline,
                                AIKit::Size::md, m_buttons);
    row->addWidget(m_summary);
    row->addWidget(m_nextSteps);
    row->addStretch();
    column->addWidget(m_buttons);

    m_result = new AIResultBox(
        session, *m_stream, true, QStringLiteral("Lese Verlauf und fasse zusammen …"),
        [this] {
            if (m_last)
                start(*m_last);
        },
        this);
    column->addWidget(m_result);
    column->addStretch();

    connect(m_summary, &QPushButton::clicked, this, [this] {
        if (const auto &target = m_session.target())
            start(summaryRequest(target->kind, target->id));
    });
    connect(m_nextSteps, &QPushButton::clicked, this, [this] {
        if (const auto &target = m_session.target())
            start(nextStepsRequest(target->id));
    });
    connect(&m_session, &AISession::targetChanged, this, [this] {
        m_stream->reset();
        refresh();
    });
    connect(m_stream, &AIStream::changed, this, &AISummaryPanel::refresh);
    refresh();
}

AISummaryPanel::~AISummaryPanel()
{
    m_stream->reset();
}

void AISummaryPanel::start(KeldoraAPI::JSONValue body)
{
    m_last = body;
    m_stream->run(std::move(body));
}

void AISummaryPanel::refresh()
{
    const auto &target = m_session.target();
    m_buttons->setVisible(target.has_value());
    m_buttons->setEnabled(!m_stream->state().busy());
    const bool project = target && target->isProject();
    m_summary->setText(project ? QStringLiteral("Projekt zusammenfassen")
                               : QStringLiteral("Gesprächsverlauf zusammenfassen"));
    m_nextSteps->setVisible(project);
}

} // namespace Keldora
