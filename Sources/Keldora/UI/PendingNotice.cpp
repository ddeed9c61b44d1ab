#include "PendingNotice.h"

#include "UI/ContentUnavailable.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace Keldora::UI {

QWidget *pendingScreen(const QString &symbol, const QString &title, QWidget *parent)
{
    static const QString comingLater = QStringLiteral("Dieser Bereich folgt in einer späteren Version von Keldora.");
    return new ContentUnavailable({symbol, title, comingLater, {}}, parent);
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

QDialog *openPendingSheet(const QString &symbol, const QString &title, QWidget *parent)
{
    QDialog *sheet = pendingSheet(symbol, title, parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    return sheet;
}

} // namespace Keldora::UI
