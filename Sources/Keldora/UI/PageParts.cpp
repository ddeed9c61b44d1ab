#include "PageParts.h"

#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/ElidedButton.h"
#include "UI/FollowsAppearance.h"
#include "UI/SmallViews.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::UI::PageParts {

Panel::Panel(qreal radius, Style style, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_style(style)
{
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    if (m_style == Style::filled) {
        painter.fillPath(shape, palette().color(QPalette::AlternateBase));
        return;
    }
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawPath(shape);
}

void tint(QWidget *widget, const QColor &color, QPalette::ColorRole role)
{
    static constexpr char key[] = "keldoraTint";
    const bool following = widget->property(key).isValid();
    widget->setProperty(key, color);
    widget->setForegroundRole(role);
    const auto apply = [role](QWidget &tinted) {
        const QColor wanted = tinted.property(key).value<QColor>();
        QPalette colors = tinted.palette();
        const QColor window = colors.color(QPalette::Window);
        // A symbol, its own or a button's, in the same colour as the text beside it; a button's face
        // shades towards the light.
        const bool button = qobject_cast<QAbstractButton *>(&tinted);
        QList<QColor> surfaces{window, colors.color(QPalette::Base), colors.color(QPalette::AlternateBase),
                               Color::blended(Color::withAlpha(wanted, 0.12), window)};
        if (button)
            surfaces << colors.color(QPalette::Button) << colors.color(QPalette::Light);
        colors.setColor(role, Color::readable(wanted, surfaces));
        tinted.setPalette(colors);
    };
    if (following)
        apply(*widget);
    else
        followAppearance(*widget, apply);
}

QWidget *column(QWidget *parent, QVBoxLayout *&layout, int spacing)
{
    auto *content = new QWidget(parent);
    layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return content;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    QLabel *label = captionLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel *medium(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    return label;
}

QWidget *labelled(const QString &label, QWidget *control, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *row = column(parent, layout, 5);
    // With a buddy an "&" would mark a shortcut and vanish: it shows as written.
    QLabel *caption = medium(literalTitle(label), row);
    caption->setBuddy(control);
    layout->addWidget(caption);
    control->setParent(row);
    layout->addWidget(control);
    return row;
}

QLabel *plainText(const QString &text, QWidget *parent, Qt::Alignment alignment)
{
    QLabel *label = plainLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLabel *paragraph(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLabel *secondary(const QString &text, QWidget *parent)
{
    QLabel *label = paragraph(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton *button(const QString &text, const QString &symbol, const QString &tip, QWidget *parent, bool prominent)
{
    auto *pushButton = new QPushButton(literalTitle(text), parent);
    if (!symbol.isEmpty())
        pushButton->setIcon(AppSymbol::icon(symbol, 12, {QPalette::ButtonText, parent}));
    pushButton->setToolTip(plainToolTip(tip));
    pushButton->setDefault(prominent);
    pushButton->setAutoDefault(false);
    return pushButton;
}

namespace {

QPushButton *asLink(QPushButton *link)
{
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    QPalette linked = link->palette();
    linked.setColor(QPalette::ButtonText, linked.color(QPalette::Link));
    link->setPalette(linked);
    link->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; }"));
    return link;
}

} // namespace

QPushButton *linkButton(const QString &text, const QString &tip, QWidget *parent)
{
    QPushButton *link = asLink(new QPushButton(literalTitle(text), parent));
    link->setToolTip(plainToolTip(tip));
    return link;
}

QPushButton *elidedLinkButton(const QString &text, QWidget *parent)
{
    return asLink(new ElidedButton(text, parent));
}

QToolButton *symbolButton(const QString &symbol, const QString &tip, QWidget *parent)
{
    auto *tool = new QToolButton(parent);
    tool->setAutoRaise(true);
    tool->setIcon(AppSymbol::icon(symbol, 12, {QPalette::PlaceholderText, parent}));
    tool->setToolTip(plainToolTip(tip));
    tool->setAccessibleName(tip);
    return tool;
}

QToolButton *toolbarButton(const QString &text, const QString &symbol, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(plainToolTip(tip));
    button->setIcon(AppSymbol::icon(symbol, 13, {QPalette::ButtonText, parent}));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

QWidget *symbolRow(const QString &symbol, qreal pointSize, QLabel *text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppSymbol(symbol, pointSize, row));
    text->setParent(row);
    layout->addWidget(text, 1);
    return row;
}

QLabel *selectableText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget *borderedRow(QWidget *parent)
{
    return new Panel(10, Panel::Style::outlined, parent);
}

} // namespace Keldora::UI::PageParts
