#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QVariantAnimation;

// The assistant's own look: its palette for the light and dark appearance, its capsule buttons and
// chips, the field frame and the logo mark.
namespace Keldora::AIKit {

struct Palette {
    QColor primary, primaryForeground, background, popover, foreground, muted, mutedForeground, border, input,
        destructive, success, successBorder;
};

// The palette for the appearance of `widget` (the application's without one).
const Palette &palette(const QWidget *widget = nullptr);

enum class Variant { primary, outline, ghost };
enum class Size { xs, sm, md, icon, iconSm, iconXs };

// Styles a button as a capsule of the variant and size; a symbol, when given, stands before its text.
void styleButton(QAbstractButton *button, Variant variant, Size size, const QString &symbol = {});
QPushButton *button(const QString &text, Variant variant, Size size, QWidget *parent, const QString &symbol = {});

// A capsule chip; `selected` follows the button's checked state.
struct ChipStyle {
    bool compact = false;
    bool quiet = false;
};
QPushButton *chip(const QString &text, ChipStyle style, QWidget *parent, const QString &symbol = {});

// The rounded frame of the assistant's text fields (radius 18), with the focus border.
QString fieldStyleSheet(const QString &selector);
// `field` in that frame, its placeholder in the palette's secondary text.
void styleField(QWidget &field, const QString &selector);

// The eight-rayed rosette of the logo in `rect`: 88 of 100 units across, centred.
QPainterPath markPath(const QRectF &rect);

// The logo mark, filled in a colour; `pulsing` lets it breathe between full and half opacity unless
// the system asks for reduced motion.
class KeldoMark : public QWidget {
    Q_OBJECT

public:
    KeldoMark(int side, QColor color, bool pulsing, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    qreal m_opacity = 1.0;
    QVariantAnimation *m_pulse = nullptr;
};

// The pulsing mark of 16 beside a muted label ("Durchsuche deinen Workspace …").
QWidget *thinking(const QString &label, QWidget *parent);

} // namespace Keldora::AIKit
