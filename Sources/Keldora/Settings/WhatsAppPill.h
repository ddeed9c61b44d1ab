#pragma once

#include <QColor>
#include <QLabel>

namespace Keldora {

// A short word in a capsule: the word, the fill (12 %) and the outline (35 %) in one colour.
class WhatsAppPill : public QLabel {
    Q_OBJECT

public:
    WhatsAppPill(const QString &text, const QColor &color, QWidget *parent = nullptr);

    const QColor &color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace Keldora
