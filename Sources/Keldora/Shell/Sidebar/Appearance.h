#pragma once

#include <QString>
#include <QStringView>

// The user's choice of appearance, kept in the user default "appearance": "system" (the default,
// also for an absent key or any other text) follows the desktop's colour scheme, "light" and "dark"
// always use that palette. The choice is applied to the whole application.
namespace Keldora::Appearance {

enum class Choice { system, light, dark };

// Exactly "dark" and "light" choose those; anything else follows the system.
Choice choice(QStringView stored);
// The stored text, "system" when there is none.
QString stored();
// Stores `value` and applies it at once; storing the value already stored changes nothing.
void store(const QString &value);
// Applies the stored choice; the application entry calls it when the window first shows.
void applyStored();

} // namespace Keldora::Appearance
