#pragma once

#include "ApplicationModel/Navigation.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QWidget>

class QVariantAnimation;
class QVBoxLayout;

namespace Keldora {

class AppModel;
class NavRow;
class SidebarGroupHeader;

// The section rows of the sidebar in their groups. A row selects its section; a settings row
// chooses the settings pane and asks for the settings window. Under the active row lies the
// selection pill, which slides from row to row when the section changes. Clicks between the rows
// do nothing.
class SectionList : public QWidget {
    Q_OBJECT

public:
    explicit SectionList(AppModel &model, QWidget *parent = nullptr);

    // The row of a section, or none while the user may not see it.
    NavRow *row(SidebarItem item) const { return m_rows.value(item); }
    // The row that opens the settings window at `pane`, or none while it is not offered.
    NavRow *settingsRow(SettingsPane pane) const { return m_settingsRows.value(pane); }
    // Where the pill is drawn now, in this widget's coordinates; empty without a selected section.
    QRectF pillRect() const;
    bool isSliding() const { return m_slide != nullptr; }

    void setMorph(qreal progress, qreal rowWidth);
    void setUnread(int unread);

Q_SIGNALS:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void fill();
    void select();
    void markActive();
    NavRow *addRow(QVBoxLayout &group, const QString &title, const QString &symbol);
    QRectF activeRowRect() const;

    AppModel &m_model;
    QVBoxLayout *m_layout;
    QList<QWidget *> m_groups;
    QList<SidebarGroupHeader *> m_headers;
    QMap<SidebarItem, NavRow *> m_rows;
    QMap<SettingsPane, NavRow *> m_settingsRows;
    qreal m_progress = 1;
    qreal m_rowWidth = 0;
    int m_unread = 0;
    QRectF m_slideFrom;
    QVariantAnimation *m_slide = nullptr;
};

} // namespace Keldora
