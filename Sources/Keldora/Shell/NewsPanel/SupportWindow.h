#pragma once

#include <QWidget>

namespace Keldora {

class SupportChat;

// The inside of the support popover: a web view over the process's one chat page, or, where this
// build names no chat, a short notice that the chat is not available.
class SupportWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize popoverSize{400, 620};

    explicit SupportWindow(SupportChat &chat, QWidget *parent = nullptr);

    // The web view, or null when the chat is not available.
    QWidget *view() const { return m_view; }

private:
    QWidget *m_view = nullptr;
};

} // namespace Keldora
