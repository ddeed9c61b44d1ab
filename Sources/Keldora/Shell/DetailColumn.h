#pragma once

#include "ApplicationModel/Navigation.h"

#include <QList>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace Keldora {

class AppModel;

// The right-hand column of the main window: the selected section's screen with the detail screens
// of the model's path pushed over it. A change of section builds a new root screen (a section of
// none shows the dashboard); the path pushes and pops detail screens, keeping those it still holds.
class DetailColumn : public QWidget {
    Q_OBJECT

public:
    explicit DetailColumn(AppModel &model, QWidget *parent = nullptr);

    // The section's screen, under any pushed detail screens.
    QWidget *rootScreen() const { return m_rootScreen; }
    // The screen on top: the last pushed detail screen, or the section's screen.
    QWidget *currentScreen() const;
    // How many detail screens lie over the section's screen.
    qsizetype depth() const { return m_pages.size(); }
    // Space above the section's screen only; pushed detail screens cover it.
    QVBoxLayout *rootInset() const { return m_rootInset; }

private:
    void rebuildRoot();
    void syncPath();

    struct Page {
        Route route;
        QWidget *screen;
    };

    AppModel &m_model;
    QStackedWidget *m_stack;
    QWidget *m_root = nullptr;
    QWidget *m_rootScreen = nullptr;
    QVBoxLayout *m_rootInset = nullptr;
    QList<Page> m_pages;
};

} // namespace Keldora
