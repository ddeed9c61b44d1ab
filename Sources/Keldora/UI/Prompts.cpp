#include "Prompts.h"

#include "UI/PlainText.h"
#include "UI/SheetHost.h"
#include "UI/WaitingDialog.h"

#include <QInputDialog>
#include <QLineEdit>

namespace Keldora::UI {

namespace {

Prompts::AskText &installedAsker()
{
    static Prompts::AskText askText;
    return askText;
}

std::optional<QString> askInDialog(const Prompts::Question &question)
{
    QInputDialog dialog(promptParent());
    dialog.setWindowTitle(question.title);
    dialog.setLabelText(question.message.isEmpty() ? question.title
                                                   : question.title + QStringLiteral("\n") + question.message);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(question.secure ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(question.value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.resize(320, dialog.sizeHint().height());
    if (execOutsideAnyClaim(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace

std::optional<QString> Prompts::text(const QString &title, const QString &message, const QString &initial)
{
    return ask({title, message, initial, false});
}

std::optional<QString> Prompts::ask(const Question &question)
{
    const std::optional<QString> answer = installedAsker() ? installedAsker()(question) : askInDialog(question);
    if (!answer)
        return std::nullopt;
    QString trimmed = trimmedSpacesAndTabs(*answer);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

void Prompts::install(AskText askText)
{
    installedAsker() = std::move(askText);
}

} // namespace Keldora::UI
