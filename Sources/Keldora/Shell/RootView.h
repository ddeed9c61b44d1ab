#pragma once

#include "Shell/RootScreen.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace Keldora {

class AppModel;
class MinimumVersion;

// The root of every main window: shows the update gate, the loading indicator, the sign-in screen,
// the main view or the offline screen, and asks for the minimum version when it is first shown and
// whenever the program becomes active. Each screen is built afresh when it comes up, so the sign-in
// screen always starts empty; only the first main view is built sooner, hidden, once the loading
// indicator has been painted, while the stored session is read and refreshed, and dropped when the
// session turns out to be gone.
class RootView : public QWidget {
    Q_OBJECT

public:
    using Build = std::function<QWidget *(QWidget *parent)>;
    struct Screens {
        Build signIn;
        Build main;
        std::function<QWidget *(QWidget *parent, QString current, QString minimum)> updateRequired;
    };

    RootView(AppModel *model, MinimumVersion *minimumVersion, Screens screens, QWidget *parent = nullptr);

    RootScreen screen() const { return m_screen; }
    QWidget *currentScreen() const { return m_current; }

protected:
    // Notes the main view's first paint.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RootScreen nextScreen() const;
    bool changesScreen(RootScreen next) const;
    void update();
    void switchScreen();
    QWidget *build(RootScreen screen);
    void buildMainViewEarly();
    void discardEarlyMainView();

    AppModel *m_model;
    MinimumVersion *m_minimumVersion;
    Screens m_screens;
    RootScreen m_screen = RootScreen::loading;
    std::optional<QString> m_shownMinimum;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_earlyMain;
};

} // namespace Keldora
