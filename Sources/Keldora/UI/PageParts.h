#pragma once

#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

#include <QColor>
#include <QPalette>
#include <QWidget>

// Small pieces the record pages lay their tabs out with.
namespace Keldora::UI::PageParts {

// A widget whose column of items lies in `layout`, `spacing` apart, without margins.
QWidget *column(QWidget *parent, QVBoxLayout *&layout, int spacing);
// A text as it is, in the normal style, aligned and vertically centred.
QLabel *plainText(const QString &text, QWidget *parent, Qt::Alignment alignment = Qt::AlignLeft);
// A text in a smaller size and the secondary colour.
QLabel *caption(const QString &text, QWidget *parent);
// A text in medium weight.
QLabel *medium(const QString &text, QWidget *parent);
// `label` in medium weight above `control`, 5 points apart, both as wide as their place; the label
// names the control for assistive technology.
QWidget *labelled(const QString &label, QWidget *control, QWidget *parent);
// A text as it is that wraps between words.
QLabel *paragraph(const QString &text, QWidget *parent);
// A text in the secondary colour that wraps.
QLabel *secondary(const QString &text, QWidget *parent);
// A button with a symbol before its title, which shows as it is ("&" marks no shortcut); `prominent`
// makes it the default button.
QPushButton *button(const QString &text, const QString &symbol, const QString &tip, QWidget *parent,
                    bool prominent = false);
// A button drawn as a link, its text shown as it is.
QPushButton *linkButton(const QString &text, const QString &tip, QWidget *parent);
// A link whose text from outside ends in "…" where it has not the room, its tool tip the whole text.
QPushButton *elidedLinkButton(const QString &text, QWidget *parent);
// A borderless button with a symbol alone; its tooltip is also its accessible name.
QToolButton *symbolButton(const QString &symbol, const QString &tip, QWidget *parent);
// A screen's bar button: its symbol before its title, without a frame until hovered.
QToolButton *toolbarButton(const QString &text, const QString &symbol, const QString &tip, QWidget *parent);
// A symbol of `pointSize` before a text, in one row without margins; the row takes the label.
QWidget *symbolRow(const QString &symbol, qreal pointSize, QLabel *text, QWidget *parent);
// A text as it was written, selectable for copying.
QLabel *selectableText(const QString &text, QWidget *parent);
// `widget`'s text (and a symbol's drawing) in `color` as its `role`, made as much darker or lighter as it
// must to read on the window, the base, a card, a button's face and a faint tint of its own in every appearance.
void tint(QWidget *widget, const QColor &color, QPalette::ColorRole role = QPalette::WindowText);

// A rounded panel: filled a shade off the window's background, or outlined in the separator colour.
class Panel : public QWidget {
    Q_OBJECT

public:
    enum class Style { filled, outlined };
    Panel(qreal radius, Style style, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    Style m_style;
};

// An outlined row (radius 10), the frame of list entries.
QWidget *borderedRow(QWidget *parent);

} // namespace Keldora::UI::PageParts
