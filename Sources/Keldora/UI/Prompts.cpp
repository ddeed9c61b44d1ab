#include "Prompts.h"

#include "UI/PlainText.h"

#include <QApplication>
#include <QInputDialog>

namespace Keldora::UI {

namespace {

Prompts::AskText &installed()
{
    static Prompts::AskText askText;
    return askText;
}

std::optional<QString> askInDialog(const QString &title, const QString &message, const QString &initial)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(message.isEmpty() ? title : title + QStringLiteral("\n") + message);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.resize(320, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace

std::optional<QString> Prompts::text(const QString &title, const QString &message, const QString &initial)
{
    const std::optional<QString> answer =
        installed() ? installed()(title, message) : askInDialog(title, message, initial);
    if (!answer)
        return std::nullopt;
    QString trimmed = trimmedSpacesAndTabs(*answer);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

void Prompts::install(AskText askText)
{
    installed() = std::move(askText);
}

} // namespace Keldora::UI
