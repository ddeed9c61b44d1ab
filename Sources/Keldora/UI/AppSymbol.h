#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

class QPainter;

namespace Keldora::UI {

// The colour a symbol is drawn in, read from a palette each time the symbol is drawn, so that a
// symbol follows the appearance as texts do: a role of the palette, or a rule over it, in the
// palette of the widget it names (the one it is shown on or beside), else of the widget that draws
// it (an `AppSymbol`) or of the application (an icon); or a colour of its own that no appearance
// changes (a stage's, a warning's red).
class SymbolInk {
public:
    using Rule = std::function<QColor(const QPalette &)>;

    SymbolInk(const QColor &own);
    SymbolInk(Qt::GlobalColor own);
    SymbolInk(QPalette::ColorRole role, const QWidget *shownOn = nullptr);
    SymbolInk(Rule rule, const QWidget *shownOn = nullptr);

    // The brand colour of the palette's appearance, and the text that reads on it.
    static SymbolInk brand(const QWidget *shownOn = nullptr);
    static SymbolInk onBrand(const QWidget *shownOn = nullptr);

    // The colour in the named widget's palette, else in `fallback`.
    QColor in(const QPalette &fallback) const;
    // The colour in the named widget's palette, else in the application's.
    QColor now() const;
    // This ink as the text that reads on the palette's selection.
    SymbolInk onSelection() const;
    // A symbol's colour for a role of `palette`: the role's own, but for the secondary text
    // (PlaceholderText), which a symbol takes a step stronger.
    static QColor ofRole(const QPalette &palette, QPalette::ColorRole role);

private:
    std::variant<QColor, QPalette::ColorRole, Rule> m_kind;
    bool m_namesWidget = false;
    QPointer<const QWidget> m_shownOn;
};

// A named symbol at a point size: the program's own glyph when the name is one ("lucide.kanban"),
// else the icon that the symbol table gives the platform symbol name (a placeholder for a name it
// does not know). Drawn in its ink (the widget's foreground role unless set), centred in a square
// of size × 1.25; it follows every change of the palette.
class AppSymbol : public QWidget {
    Q_OBJECT

public:
    AppSymbol(QString name, qreal pointSize, QWidget *parent = nullptr);

    const QString &name() const { return m_name; }
    qreal pointSize() const { return m_pointSize; }
    void setName(QString name);
    void setPointSize(qreal pointSize);
    void setInk(SymbolInk ink);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The side of the square frame a symbol of `pointSize` takes.
    static qreal frameSide(qreal pointSize);
    // Draws `name` into `frame` in `color`: an own glyph stroked size × 0.15 wide with round caps
    // and joins, any other name as its icon.
    static void paint(QPainter &painter, const QString &name, qreal pointSize, const QRectF &frame,
                      const QColor &color);
    // The symbol as an image of frameSide(pointSize) logical pixels, in the colour the ink has now.
    static QPixmap pixmap(const QString &name, qreal pointSize, const QColor &color, qreal devicePixelRatio = 1.0);
    // The symbol as an icon for menus, buttons and lists, at most frameSide(pointSize) pixels, drawn in
    // the colour its ink has each time it is drawn: a palette or style change recolours it wherever it
    // is shown, as the widgets showing it repaint.
    static QIcon icon(const QString &name, qreal pointSize, const SymbolInk &ink);
    // The same, drawn in the text that reads on the selection where its row is selected.
    static QIcon selectableIcon(const QString &name, qreal pointSize, const SymbolInk &ink);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_pointSize;
    std::optional<SymbolInk> m_ink;
};

} // namespace Keldora::UI
