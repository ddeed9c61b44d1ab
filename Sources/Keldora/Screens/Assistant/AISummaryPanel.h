#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QWidget>

#include <optional>

class QPushButton;

namespace Keldora {

class AIResultBox;
class AISession;
class AIStream;

// The tab "Zusammenfassen": the picked project or contact summarised, or a project's next steps,
// streamed into a result box as markdown with the actions it proposes.
class AISummaryPanel : public QWidget {
    Q_OBJECT

public:
    explicit AISummaryPanel(AISession &session, QWidget *parent = nullptr);
    ~AISummaryPanel() override;

    AIStream &stream() const { return *m_stream; }
    QPushButton *summaryButton() const { return m_summary; }
    QPushButton *nextStepsButton() const { return m_nextSteps; }
    AIResultBox *resultBox() const { return m_result; }

private:
    void start(KeldoraAPI::JSONValue body);
    void refresh();

    AISession &m_session;
    AIStream *m_stream;
    std::optional<KeldoraAPI::JSONValue> m_last;
    QWidget *m_buttons;
    QPushButton *m_summary;
    QPushButton *m_nextSteps;
    AIResultBox *m_result;
};

} // namespace Keldora
