#pragma once

#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace Keldora::UI {

class FlowLayout;

// A record page's row of tabs that wraps into a second row where the width ends, so that every tab
// stays in sight (a tab bar would hide the last ones behind scroll arrows). One tab is marked; a
// click marks it and announces it.
class TabRow : public QWidget {
    Q_OBJECT

public:
    explicit TabRow(QWidget *parent = nullptr);

    // Adds a tab and returns its index.
    int addTab(const QString &text);
    int count() const;
    QString tabText(int index) const;
    void setTabText(int index, const QString &text);
    QVariant tabData(int index) const;
    void setTabData(int index, const QVariant &data);
    int currentIndex() const;
    // Marks the tab; announces `currentChanged` when the mark moves.
    void setCurrentIndex(int index);
    QAbstractButton *tabButton(int index) const;

signals:
    void currentChanged(int index);
    // Every click, also on the marked tab.
    void tabBarClicked(int index);

private:
    FlowLayout *m_flow;
    QButtonGroup *m_group;
    QList<QVariant> m_data;
    int m_current = -1;
};

} // namespace Keldora::UI
