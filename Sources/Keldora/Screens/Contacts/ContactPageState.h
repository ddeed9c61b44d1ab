#pragma once

#include "UI/NoteDrafts.h"
#include "UI/OpenMessages.h"

#include <QString>

namespace Keldora {

// What a contact's page keeps while it is on screen, over every new value of its content: the tab
// shown, the notes edited in place and the correspondence's open messages with their bodies. A page
// opened anew starts without it.
struct ContactPageState {
    QString tab = QStringLiteral("aktivitaet");
    UI::NoteDrafts notes;
    UI::OpenMessages messages;
};

} // namespace Keldora
