#pragma once

#include <QAbstractButton>

namespace Keldora {

// One sidebar row: the section's icon and, fading in with `progress`, its title and the unread
// capsule. In the narrow form the icon sits centred and a dot stands in for the capsule. The
// selection pill under the active row is drawn by the list, so that it can slide between rows.
class NavRow : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int height = 34;

    NavRow(QString title, QString symbol, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    bool isActive() const { return m_active; }
    int badge() const { return m_badge; }
    qreal progress() const { return m_progress; }

    void setActive(bool active);
    void setBadge(int badge);
    void setMorph(qreal progress, qreal rowWidth);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void describe();
    // Paints the count capsule ending at `right` and returns where it starts.
    qreal paintBadge(QPainter &painter, qreal right) const;

    QString m_title;
    QString m_symbol;
    bool m_active = false;
    int m_badge = 0;
    qreal m_progress = 1;
    qreal m_rowWidth = 0;
    bool m_hover = false;
};

} // namespace Keldora
