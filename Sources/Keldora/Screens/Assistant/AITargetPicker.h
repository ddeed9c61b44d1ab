#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Keldora {

class AISession;
class QuickSearch;

// Picks the project or contact of the session: a search field whose hits (projects first, then
// contacts, in the server's order) drop down under it, or, once picked, a chip with the kind, the
// title and "Auswahl entfernen".
class AITargetPicker : public QWidget {
    Q_OBJECT

public:
    AITargetPicker(AISession &session, const QString &placeholder, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QListWidget *hits() const { return m_hits; }
    QPushButton *removeButton() const { return m_remove; }
    QLabel *progress() const { return m_spinner; }

private:
    void showTarget();
    void showHits();

    AISession &m_session;
    QuickSearch *m_search;
    QWidget *m_searchRow;
    QLineEdit *m_field;
    QLabel *m_spinner;
    QListWidget *m_hits;
    QWidget *m_chosen;
    QLabel *m_kindSymbol;
    QLabel *m_kind;
    QLabel *m_title;
    QPushButton *m_remove;
};

} // namespace Keldora
