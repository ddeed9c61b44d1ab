#include "Destinations.h"

#include "UI/ContentUnavailable.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace Keldora {

namespace {

const QString comingLater = QStringLiteral("Dieser Bereich folgt in einer späteren Version von Keldora.");

QWidget *pendingScreen(const QString &symbol, const QString &title, QWidget *parent)
{
    return new UI::ContentUnavailable({symbol, title, comingLater, {}}, parent);
}

QDialog *pendingSheet(const QString &symbol, const QString &title, QWidget *parent)
{
    auto *sheet = new QDialog(parent);
    sheet->setWindowTitle(title);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, sheet);
    QObject::connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::reject);
    auto *layout = new QVBoxLayout(sheet);
    layout->addWidget(pendingScreen(symbol, title, sheet));
    layout->addWidget(buttons);
    sheet->resize(460, 320);
    return sheet;
}

} // namespace

QWidget *sectionScreen(SidebarItem item, AppModel &, QWidget *parent)
{
    return pendingScreen(symbol(item), title(item), parent);
}

QWidget *detailScreen(Route route, AppModel &, QWidget *parent)
{
    switch (route.kind) {
    case Route::Kind::project: return pendingScreen(symbol(SidebarItem::projects), QStringLiteral("Projekt"), parent);
    case Route::Kind::contact: return pendingScreen(symbol(SidebarItem::contacts), QStringLiteral("Kontakt"), parent);
    case Route::Kind::invoice: return pendingScreen(symbol(SidebarItem::invoices), QStringLiteral("Rechnung"), parent);
    }
    return nullptr;
}

QDialog *createSheet(NewItem item, AppModel &, QWidget *parent)
{
    switch (item) {
    case NewItem::project: return pendingSheet(QStringLiteral("plus.rectangle"), QStringLiteral("Neues Projekt"), parent);
    case NewItem::contact:
        return pendingSheet(QStringLiteral("person.crop.circle.badge.plus"), QStringLiteral("Neuer Kontakt"), parent);
    case NewItem::invoice:
        return pendingSheet(QStringLiteral("doc.badge.plus"), QStringLiteral("Angebot / Rechnung"), parent);
    case NewItem::appointment:
        return pendingSheet(QStringLiteral("calendar.badge.plus"), QStringLiteral("Termin"), parent);
    }
    return nullptr;
}

QDialog *assistantSheet(AppModel &, QWidget *parent)
{
    return pendingSheet(QStringLiteral("sparkles"), QStringLiteral("Keldo AI"), parent);
}

QDialog *settingsWindow(AppModel &, QWidget *parent)
{
    return pendingSheet(QStringLiteral("gearshape"), QStringLiteral("Einstellungen"), parent);
}

} // namespace Keldora
