/*
 * Builds small styled controls for the template forms; the callers place them and connect their
 * signals.
 */
#include "FieldRows.h"

#include "UI/AppSymbol.h"
#include "UI/Color.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace Keldora::Templates {

QLabel *groupCaption(const QString &text, QWidget *parent)
{
    // Only size, weight and spacing are set, so the capitals must already be in the text. The
    // colour is a palette role and thus follows a change of palette.
    auto *caption = new QLabel(text, parent);
    QFont caps = caption->font();
    caps.setPointSizeF(caps.pointSizeF() * 0.85);
    caps.setWeight(QFont::Medium);
    caps.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    caption->setFont(caps);
    caption->setForegroundRole(QPalette::PlaceholderText);
    return caption;
}

void makeProminent(QPushButton *button)
{
    // The colours are fixed as text at the time of the call. HexArgb is needed for the disabled
    // fill, since plain name() drops the alpha and would make it look enabled.
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%3;border:none;border-radius:6px;padding:5px 14px}"
                       "QPushButton:disabled{background:%2}"
                       "QPushButton::menu-indicator{width:0}")
            .arg(UI::Color::keldora(button->palette()).name(),
                 UI::Color::withAlpha(UI::Color::keldora(button->palette()), 0.45).name(QColor::HexArgb),
                 UI::Color::textOn(UI::Color::keldora(button->palette())).name()));
}

QToolButton *removeButton(QWidget *parent)
{
    auto *remove = new QToolButton(parent);
    remove->setIcon(UI::AppSymbol::icon(QStringLiteral("trash"), 11, {QPalette::ButtonText, parent}));
    remove->setToolTip(QStringLiteral("Entfernen"));
    remove->setAccessibleName(QStringLiteral("Entfernen"));
    remove->setAutoRaise(true);
    return remove;
}

} // namespace Keldora::Templates
