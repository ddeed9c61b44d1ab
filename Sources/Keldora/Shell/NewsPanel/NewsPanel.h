#pragma once

#include "Shell/NewsPanel/NewsPanelModel.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace Keldora {

class AppModel;

// The product news: a header, the content of the model's phase (progress, the items, no items, a
// server without news, a failure with "Erneut versuchen") and the footer link to the roadmap. It
// loads once when it is first shown; a fresh panel is made for every opening. Rows are built as
// they scroll into view.
class NewsPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize popoverSize{400, 600};
    static constexpr int rowBatch = 8;

    explicit NewsPanel(AppModel &model, QWidget *parent = nullptr);

    NewsPanelModel &model() { return m_model; }
    // The content of the current phase.
    QWidget *content() const { return m_content; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPhase();
    QWidget *itemList();
    // Builds rows until the list reaches a screen below what is visible, or until all are built.
    void buildVisibleRows();

    NewsPanelModel m_model;
    QVBoxLayout *m_contentSlot;
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    int m_builtRows = 0;
    bool m_started = false;
};

} // namespace Keldora
