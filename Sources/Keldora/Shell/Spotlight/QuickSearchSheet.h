#pragma once

#include "ApplicationModel/QuickSearch.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace Keldora {

class AppModel;
class QuickSearchModel;

namespace UI {
class ContentUnavailable;
}

// The sheet that finds projects and contacts as the user types and opens the one clicked. When it
// comes on screen it takes over a query a caller left in the application model.
class QuickSearchSheet : public QDialog {
    Q_OBJECT

public:
    explicit QuickSearchSheet(AppModel &model, QWidget *parent = nullptr, QuickSearch::Pause wait = {});

    QuickSearchModel &model() const { return *m_model; }
    QLineEdit *field() const { return m_field; }
    QListWidget *list() const { return m_list; }
    // The page on show: the list, the hint or the notice that nothing was found.
    QWidget *shownPage() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showResult();
    void showEmptyState();

    QuickSearchModel *m_model;
    QLineEdit *m_field;
    QListWidget *m_list;
    UI::ContentUnavailable *m_hint;
    UI::ContentUnavailable *m_noResults;
    QLabel *m_noResultsTitle;
    QStackedWidget *m_pages;
};

} // namespace Keldora
