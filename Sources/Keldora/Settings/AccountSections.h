#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace Keldora {

class AppModel;
class SettingsForm;
struct AccountRecord;

// The profile pane's sections "Verknüpfte Konten" (switching, unlinking, linking) and
// "Datenschutz" (the agreement, its PDF and the full export), added to `form`.
void addLinkedAccounts(SettingsForm &form, AppModel &model, const AccountRecord &record);
void addPrivacy(SettingsForm &form, AppModel &model, const AccountRecord &record);
// A row with `text` and "Ändern …", which asks for a new text (starting with `text`) and saves it
// through `save`.
QWidget *editableRow(AppModel &model, const QString &text, void (*save)(AppModel &, QString), QWidget *parent);

} // namespace Keldora
