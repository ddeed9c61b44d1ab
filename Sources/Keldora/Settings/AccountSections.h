#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace Keldora {

class SessionContext;
class SettingsForm;
struct AccountRecord;

namespace UI {
template <class T>
class ValueParts;
}

// The profile pane's sections "Verknüpfte Konten" (switching, unlinking, linking) and
// "Datenschutz" (the agreement, its PDF and the full export), added to `form` and handed each record
// through `parts`.
void addLinkedAccounts(SettingsForm &form, UI::ValueParts<AccountRecord> &parts, SessionContext &model);
void addPrivacy(SettingsForm &form, UI::ValueParts<AccountRecord> &parts, SessionContext &model);
// A row with `text` and "Ändern …", which asks for a new text (starting with `text`) and saves it
// through `save`.
QWidget *editableRow(SessionContext &model, const QString &text, void (*save)(SessionContext &, QString),
                     QWidget *parent);

} // namespace Keldora
