#pragma once

#include "ApplicationModel/Navigation.h"

class QDialog;
class QWidget;

namespace Keldora {

class AppModel;

namespace SettingsWindows {
class Factory;
}

// What the main window shows for a section, a detail route and the sheets it is asked for. Each
// screen is built afresh with its view state at its defaults and reads what it needs from the
// model. Screens of this version: a section without its own screen yet says so.
QWidget *sectionScreen(SidebarItem item, AppModel &model, QWidget *parent);
QWidget *detailScreen(Route route, AppModel &model, QWidget *parent);
// The create sheet of a kind of record.
QDialog *createSheet(NewItem item, AppModel &model, QWidget *parent);
// The AI assistant's sheet.
QDialog *assistantSheet(AppModel &model, QWidget *parent);
// The settings window, a top-level window of its own, open at the model's settings pane, made by the
// settings' library (`windows`, settingsModule()). Without that library none, once an alert has said why.
QWidget *settingsWindow(SettingsWindows::Factory *windows, AppModel &model, QWidget *parent);

} // namespace Keldora
