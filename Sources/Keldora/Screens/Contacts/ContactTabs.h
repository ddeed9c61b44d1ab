#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Keldora {

class AppModel;
struct ContactPage;

// What the tabs of a contact's page ask the page for: a sheet, by its symbol and title.
using SheetRequest = std::function<void(const QString &symbol, const QString &title)>;

// The content of the tab `key` ("kommunikation", "termine", "zahlungen", "projekte", "notizen",
// "bearbeiten"; any other key shows the activity history).
QWidget *contactTab(const QString &key, AppModel &model, const ContactPage &page, const SheetRequest &sheet,
                    QWidget *parent);

} // namespace Keldora
