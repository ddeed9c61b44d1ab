#pragma once

#include <QString>

namespace KeldoraAPI {

// Texts are equal when they are canonically equivalent (the same characters, composed or not).
bool textsEqual(const QString &a, const QString &b);
// The form that equal texts share; the text itself where it is already canonical.
QString canonicalText(const QString &text);

} // namespace KeldoraAPI
