#pragma once

#include "ApplicationModel/QuickSearch.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QProgressBar;
class QScrollArea;

namespace Keldora {

class AppModel;
class SpotlightModel;
class SpotlightRow;

// The command palette's panel: the search field over the list of entries, grouped under their
// headers. The arrow keys move the highlight, Return runs it, Escape closes; the pointer highlights
// the row under it and a click runs that row. All state lives in its SpotlightModel.
class SpotlightSearch : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 640;
    static constexpr int cornerRadius = 24;

    explicit SpotlightSearch(AppModel &model, QuickSearch::Pause wait = {}, QWidget *parent = nullptr);

    SpotlightModel &model() const { return *m_model; }
    QLineEdit *field() const { return m_field; }
    QProgressBar *spinner() const { return m_spinner; }
    const QList<SpotlightRow *> &rows() const { return m_rows; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The panel's own keys; true when the key was one of them.
    bool handleKey(int key);
    void showHits();
    void showSelection();

    SpotlightModel *m_model;
    QLineEdit *m_field;
    QProgressBar *m_spinner;
    QScrollArea *m_list;
    QList<SpotlightRow *> m_rows;
};

} // namespace Keldora
