#pragma once

#include <functional>

class QWidget;

namespace Keldora {

namespace UI {
class ScreenContext;
}
struct ContactPage;

namespace UI {
template <class T>
class ValueParts;
}

// The card at the top of a contact's page: initial, name, partner and "Kunde seit", the buttons
// "E-Mail" and "Anrufen", the facts with the map link, custom fields, tags, special dates and the
// switch "E-Mail-Tracking erlaubt". Built once, its sections among `parts`: each is built anew only
// when what it shows changed, so that text selected in a fact stays selected through a renaming.
// `compose` opens the composer for the contact.
QWidget *contactProfilePanel(UI::ScreenContext &model, UI::ValueParts<ContactPage> &parts,
                             const std::function<void()> &compose, QWidget *parent);

} // namespace Keldora
