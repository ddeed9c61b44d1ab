#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;

namespace Keldora::UI {

// A colour swatch that opens the colour dialog (without opacity) and tells the colour picked.
class ColorWell : public QWidget {
    Q_OBJECT

public:
    ColorWell(const QColor &color, const QString &tip, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows `color` and tells it as picked, as the dialog does.
    void pick(const QColor &color);
    // Shows `color` without telling it.
    void setColor(const QColor &color);

Q_SIGNALS:
    void picked(const QColor &color);

private:
    QColor m_color;
    QToolButton *m_button;
};

} // namespace Keldora::UI
