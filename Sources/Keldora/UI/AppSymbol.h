#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

namespace Keldora::UI {

// A named symbol at a point size: the program's own glyph when the name is one ("lucide.kanban"),
// else the icon that the symbol table gives the platform symbol name (a placeholder for a name it
// does not know). Drawn in the widget's foreground colour, centred in a square of size × 1.25.
class AppSymbol : public QWidget {
    Q_OBJECT

public:
    AppSymbol(QString name, qreal pointSize, QWidget *parent = nullptr);

    const QString &name() const { return m_name; }
    qreal pointSize() const { return m_pointSize; }
    void setName(QString name);
    void setPointSize(qreal pointSize);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The side of the square frame a symbol of `pointSize` takes.
    static qreal frameSide(qreal pointSize);
    // Draws `name` into `frame` in `color`: an own glyph stroked size × 0.15 wide with round caps
    // and joins, any other name as its icon.
    static void paint(QPainter &painter, const QString &name, qreal pointSize, const QRectF &frame,
                      const QColor &color);
    // The symbol as an image of frameSide(pointSize) logical pixels, for menus and buttons.
    static QPixmap pixmap(const QString &name, qreal pointSize, const QColor &color, qreal devicePixelRatio = 1.0);
    static QIcon icon(const QString &name, qreal pointSize, const QColor &color);
    // The same, drawn in the text that reads on `selection` where its row is selected.
    static QIcon icon(const QString &name, qreal pointSize, const QColor &color, const QColor &selection);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_pointSize;
};

} // namespace Keldora::UI
