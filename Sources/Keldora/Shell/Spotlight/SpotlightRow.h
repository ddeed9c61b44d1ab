#pragma once

#include <QString>
#include <QWidget>

namespace Keldora {

struct SpotlightHit;

// One entry of the command palette: the symbol on its tile, the title and the optional subtitle, and
// while it is the highlighted entry the brand-coloured fill with the return mark.
class SpotlightRow : public QWidget {
    Q_OBJECT

public:
    SpotlightRow(const SpotlightHit &hit, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    bool isActive() const { return m_active; }
    void setActive(bool active);

    QSize sizeHint() const override;

Q_SIGNALS:
    void hovered();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont titleFont() const;
    QFont subtitleFont() const;

    QString m_title;
    QString m_subtitle;
    QString m_symbol;
    bool m_active = false;
};

} // namespace Keldora
