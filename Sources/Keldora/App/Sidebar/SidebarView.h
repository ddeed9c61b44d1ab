#pragma once

#include "App/Navigation.h"

#include <QWidget>

class QListWidget;

namespace Keldora {

class AppModel;

// The sidebar column: one row per section, the dashboard first, then the studio's work and the
// workspace tools; the platform console only for a super admin. Choosing a row selects the
// section, and the row follows the model's section.
class SidebarView : public QWidget {
    Q_OBJECT

public:
    explicit SidebarView(AppModel &model, QWidget *parent = nullptr);

    QListWidget *rows() const { return m_rows; }

private:
    void fill();
    void select();

    AppModel &m_model;
    QListWidget *m_rows;
};

} // namespace Keldora
