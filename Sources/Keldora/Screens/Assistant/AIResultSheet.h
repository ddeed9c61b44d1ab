#pragma once

#include "KeldoraKit/KeldoAI/KeldoAIRequests.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace Keldora {

using KeldoraKit::KeldoAI::summaryRequest;

class AIMarkdownView;
class AIStream;
class NavigationContext;

// A sheet that runs one request to the assistant while it is open and shows the answer as it
// arrives (without its proposed actions) as the panel does, an error in red as plain text (a blank
// answer is one), and "Kopieren" once the answer is complete. Destroying it cancels the request (present it with Qt::WA_DeleteOnClose).
class AIResultSheet : public QDialog {
    Q_OBJECT

public:
    AIResultSheet(NavigationContext &model, const QString &title, KeldoraAPI::JSONValue body,
                  QWidget *parent = nullptr);

    const QString &text() const;
    std::optional<QString> error() const;
    // The answer has ended: complete, failed, or blank (which counts as failed).
    bool done() const;
    QPushButton *copyButton() const { return m_copy; }

private:
    void refresh();

    AIStream *m_stream;
    QLabel *m_spinner;
    AIMarkdownView *m_answer;
    QLabel *m_errorLabel;
    QPushButton *m_copy;
};

} // namespace Keldora
