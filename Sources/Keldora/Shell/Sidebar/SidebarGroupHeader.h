#pragma once

#include <QWidget>

namespace Keldora {

// The title above a group of sidebar rows, in small upper-case letters. It is 18 × progress high
// and fades with the width, so that the narrow form shows only the rows.
class SidebarGroupHeader : public QWidget {
    Q_OBJECT

public:
    explicit SidebarGroupHeader(QString title, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    void setProgress(qreal progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    qreal m_progress = 1;
};

} // namespace Keldora
