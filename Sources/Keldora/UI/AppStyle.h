#pragma once

#include <QProxyStyle>

namespace Keldora::UI {

// The program's style over the desktop's: scroll bars thin and without arrow buttons, as current
// desktop themes draw them, a menu button's arrow beside its text, vertically centred, where the
// base style would draw it over the text's corner, and a control's state that shows in either
// appearance: a chosen segment (a checked tool button) and an empty check box have an edge in the
// secondary text colour, which stands 3:1 and more off every surface.
class AppStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The width of a scroll bar, and the gap its handle keeps to the bar's edges.
    static constexpr int scrollBarExtent = 10;
    static constexpr int scrollBarInset = 2;
    // The room a menu button's arrow takes after its text.
    static constexpr int menuArrowSpace = 14;

    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
};

// Sets the program's style over the application's current one, with its readable tool tips.
void installAppStyle();

} // namespace Keldora::UI
