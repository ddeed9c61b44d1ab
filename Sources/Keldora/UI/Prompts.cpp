#include "Prompts.h"

#include "UI/PlainText.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Keldora::UI {

namespace {

struct Installed {
    Prompts::AskText askText;
    Prompts::Confirm confirm;
};

Installed &installed()
{
    static Installed prompts;
    return prompts;
}

std::optional<QString> askInDialog(const QString &title, const QString &message)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(message.isEmpty() ? title : title + QStringLiteral("\n") + message);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.resize(320, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool confirmInDialog(const QString &title, const QString &message, const QString &button)
{
    QMessageBox box(QMessageBox::Warning, title, title, QMessageBox::NoButton, QApplication::activeWindow());
    box.setInformativeText(message);
    QPushButton *destructive = box.addButton(button, QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == destructive;
}

} // namespace

std::optional<QString> Prompts::text(const QString &title, const QString &message)
{
    const std::optional<QString> answer =
        installed().askText ? installed().askText(title, message) : askInDialog(title, message);
    if (!answer)
        return std::nullopt;
    QString trimmed = trimmedSpacesAndTabs(*answer);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool Prompts::confirmDestructive(const QString &title, const QString &message, const QString &button)
{
    return installed().confirm ? installed().confirm(title, message, button) : confirmInDialog(title, message, button);
}

void Prompts::install(AskText askText, Confirm confirm)
{
    installed() = {std::move(askText), std::move(confirm)};
}

} // namespace Keldora::UI
