#pragma once

#include <QWidget>

class QMenu;
class QToolButton;

namespace Keldora {

class AppModel;

// The bar above the detail column: "Zurück" while a detail screen is pushed, and on the right the
// assistant button (Ctrl+J), the search button, which opens the command palette, and the menu
// "Neu anlegen".
class TopBar : public QWidget {
    Q_OBJECT

public:
    explicit TopBar(AppModel &model, QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }
    QToolButton *assistantButton() const { return m_assistant; }
    QToolButton *searchButton() const { return m_search; }
    QMenu *newMenu() const { return m_newMenu; }

private:
    QToolButton *m_back;
    QToolButton *m_assistant;
    QToolButton *m_search;
    QMenu *m_newMenu;
};

} // namespace Keldora
