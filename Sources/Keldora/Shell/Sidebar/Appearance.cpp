#include "Appearance.h"

#include "Shell/Sidebar/SystemColorScheme.h"
#include "UI/Color.h"

#include <QApplication>
#include <QPalette>
#include <QSettings>
#include <QStyle>

namespace Keldora::Appearance {

namespace {

const QString key = QStringLiteral("appearance");

Choice &current()
{
    static Choice choice = Choice::system;
    return choice;
}

QPalette darkPalette()
{
    const QColor text(0xe8, 0xe8, 0xe8);
    const QColor dimmed(0x80, 0x80, 0x80);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x1f, 0x1f, 0x21));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2d));
    palette.setColor(QPalette::AlternateBase, QColor(0x32, 0x32, 0x35));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x33, 0x33, 0x36));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0x33, 0x33, 0x36));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dimmed);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xa8, 0xf0));
    palette.setColor(QPalette::Light, QColor(0x45, 0x45, 0x48));
    palette.setColor(QPalette::Midlight, QColor(0x3a, 0x3a, 0x3d));
    palette.setColor(QPalette::Mid, QColor(0x2c, 0x2c, 0x2e));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x19));
    palette.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    return palette;
}

// The brand colour is the accent: selections, the active sidebar row, default and prominent buttons.
void usePalette(bool dark)
{
    QPalette palette = dark ? darkPalette() : QApplication::style()->standardPalette();
    // A disabled field's placeholder reads no stronger than the disabled values around it.
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, palette.color(QPalette::Disabled, QPalette::Text));
    const QColor brand = UI::Color::keldora(dark ? UI::Color::Appearance::dark : UI::Color::Appearance::light);
    palette.setColor(QPalette::Highlight, brand);
    palette.setColor(QPalette::HighlightedText, UI::Color::textOn(brand));
    // Secondary texts read on every surface they are laid on.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor base = palette.color(group, QPalette::Base);
        palette.setColor(group, QPalette::PlaceholderText,
                         UI::Color::readable(UI::Color::blended(palette.color(group, QPalette::PlaceholderText), base),
                                             {palette.color(group, QPalette::Window), base,
                                              palette.color(group, QPalette::AlternateBase)},
                                             UI::Color::secondaryContrast));
    }
    QApplication::setPalette(palette);
}

void apply(Choice choice)
{
    current() = choice;
    if (choice != Choice::system) {
        usePalette(choice == Choice::dark);
        return;
    }
    SystemColorScheme &scheme = SystemColorScheme::shared();
    static const QMetaObject::Connection following = QObject::connect(&scheme, &SystemColorScheme::changed, qApp, [] {
        if (current() == Choice::system)
            usePalette(SystemColorScheme::shared().prefersDark());
    });
    usePalette(scheme.prefersDark());
}

} // namespace

Choice choice(QStringView stored)
{
    if (stored == u"dark")
        return Choice::dark;
    if (stored == u"light")
        return Choice::light;
    return Choice::system;
}

QString stored()
{
    return QSettings().value(key, QStringLiteral("system")).toString();
}

void store(const QString &value)
{
    if (value == stored())
        return;
    QSettings().setValue(key, value);
    apply(choice(value));
}

void applyStored()
{
    apply(choice(stored()));
}

} // namespace Keldora::Appearance
