#pragma once

#include "UI/ContentUnavailable.h"

#include <QString>

namespace Keldora {

class AppUpdater;

// The screen the root view shows instead of everything else while the program is older than the
// server's minimum version: a symbol, the title "Update erforderlich", both versions exactly as
// given, and the button "Jetzt aktualisieren", which starts a check through the updater and is
// disabled while the updater has no controller; the screen then says where a new version comes from.
class UpdateRequiredView : public UI::ContentUnavailable {
    Q_OBJECT

public:
    UpdateRequiredView(const QString &current, const QString &minimum, AppUpdater &updater, QWidget *parent = nullptr);

    // The description under the title, for the given versions.
    static QString description(const QString &current, const QString &minimum);

    const QPushButton *updateButton() const { return actionButton(); }
};

} // namespace Keldora
