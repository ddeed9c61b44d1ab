#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QUrl>

#include <functional>

class QButtonGroup;
class QVBoxLayout;

namespace Keldora {

class AISession;
class NavigationContext;

// The assistant "Keldo AI": a header, the tabs "Fragen", "Zusammenfassen" and "Schreiben" and the
// selected tab's panel, built anew each time its tab is shown. The conversation and the picked target
// outlive tab changes until the panel closes. On opening it picks the project or contact the main
// window shows. Every link inside it goes through `openLink`.
class KeldoAIView : public QDialog {
    Q_OBJECT

public:
    enum class Tab { ask, summary, write };

    explicit KeldoAIView(NavigationContext &model, QWidget *parent = nullptr);
    ~KeldoAIView() override;

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    QWidget *panel() const { return m_panel; }
    AISession &session() const { return *m_session; }

    // A record of the program closes the panel and opens it in the main window; an http, https or
    // mailto address goes to the system and the panel stays; any other link does nothing.
    void openLink(const QString &href);
    // Where addresses outside the program go; tests catch them here.
    void setExternalOpener(std::function<void(const QUrl &)> opener) { m_openExternal = std::move(opener); }
    // Done once the preset of the target has been asked for and answered.
    QCoro::Task<> presetTarget();

private:
    NavigationContext &m_model;
    AISession *m_session;
    Tab m_tab = Tab::ask;
    QButtonGroup *m_tabs;
    QVBoxLayout *m_panelSlot;
    QWidget *m_panel = nullptr;
    std::function<void(const QUrl &)> m_openExternal;
};

} // namespace Keldora
