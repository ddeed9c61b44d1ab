#pragma once

#include <functional>

class QWidget;

namespace Keldora {

class AppModel;
struct ContactPage;

// The card at the top of a contact's page: initial, name, partner and "Kunde seit", the buttons
// "E-Mail" and "Anrufen", the facts with the map link, custom fields, tags, special dates and the
// switch "E-Mail-Tracking erlaubt". `compose` opens the composer for the contact.
QWidget *contactProfilePanel(AppModel &model, const ContactPage &page, const std::function<void()> &compose,
                             QWidget *parent);

// What of `page` the card and the contact's data show: the contact without their correspondence and
// notes, and the definitions of the custom fields. Two pages alike in it show the same card.
ContactPage contactFacts(const ContactPage &page);

} // namespace Keldora
