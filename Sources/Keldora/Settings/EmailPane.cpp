#include "EmailPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/EmailRules.h"
#include "Settings/MailboxSheet.h"
#include "Settings/ServiceParts.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "Settings/SignatureEditor.h"
#include "UI/Alerts.h"
#include "UI/Format.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"
#include "UI/Color.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/EmailAccounts.h"
#include "KeldoraAPI/Schemas/Settings.h"
#include "KeldoraKit/FailureText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Mailbox = Components::Schemas::Settings::EmailAccountsPayloadPayload;

// Runs a test, fetch or re-import: its outcome in the result alert, then every screen loads again; a
// failed call shows its error and changes nothing. One call of a mailbox runs at a time.
template <class Call>
QCoro::Task<> runTest(QPointer<SessionContext> model, qint64 id, Call call)
{
    const UI::Trigger trigger(QStringLiteral("mailbox:%1").arg(id));
    if (!model || trigger.running())
        co_return;
    const UI::RunningWrite claim(trigger);
    std::optional<bool> ok;
    std::optional<QString> error;
    std::exception_ptr failure;
    {
        // What the call changed is announced before its result shows.
        const UI::ScreenContext::ChangeHold hold(model);
        try {
            auto sending = call(model->api());
            const auto output = co_await std::move(sending);
            const auto &result = output.ok().body.json().result;
            ok = result.ok;
            error = result.error;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
        co_return;
    }
    showResult(ok, error, QStringLiteral("Erfolgreich"));
}

template <class Input>
Input forAccount(qint64 id)
{
    Input input;
    input.body.payload.accountId = id;
    return input;
}

// The sheets open over the settings window: a reload that draws the rows afresh leaves them open.
void addEntries(SessionContext &model, const Mailbox &mailbox, UI::Menu *menu, QWidget *row)
{
    const qint64 id = mailbox.id;
    menu->entry(QStringLiteral("Bearbeiten …"), menu,
                [&model, mailbox, row] { openMailboxSheet(model, MailboxDraft::from(mailbox), row->window()); });
    if (!mailbox.isDefault) {
        menu->entry(QStringLiteral("Als Standard"), menu, [&model, id] {
            performAccepted(model, QStringLiteral("mailbox:%1").arg(id), [id](Client &api) {
                return api.emailAccountsSetDefault(forAccount<Operations::EmailAccountsSetDefault::Input>(id));
            });
        });
    }
    menu->entry(QStringLiteral("SMTP testen"), menu, [&model, id] {
        runTest(&model, id, [id](Client &api) {
            return api.emailAccountsTestSmtp(forAccount<Operations::EmailAccountsTestSmtp::Input>(id));
        });
    });
    if (mailbox.imapEnabled) {
        menu->entry(QStringLiteral("IMAP testen"), menu, [&model, id] {
            runTest(&model, id, [id](Client &api) {
                return api.emailAccountsTestImap(forAccount<Operations::EmailAccountsTestImap::Input>(id));
            });
        });
        menu->entry(QStringLiteral("Jetzt abrufen"), menu, [&model, id] {
            runTest(&model, id, [id](Client &api) {
                return api.emailAccountsSyncNow(forAccount<Operations::EmailAccountsSyncNow::Input>(id));
            });
        });
        menu->entry(QStringLiteral("Neu importieren"), menu, [&model, id] {
            runTest(&model, id, [id](Client &api) {
                return api.emailAccountsReimport(forAccount<Operations::EmailAccountsReimport::Input>(id));
            });
        });
    }
    menu->addSeparator();
    const QString title = mailboxTitle(mailbox.label, mailbox.smtpFrom, mailbox.smtpUser);
    menu->entry(QStringLiteral("Entfernen"), menu, [&model, id, title] {
        confirmThenPerformAccepted(model, QStringLiteral("mailbox:%1").arg(id), QStringLiteral("Postfach entfernen?"),
                                   title, QStringLiteral("Entfernen"), [id](Client &api) {
                                       return api.emailAccountsDelete(
                                           forAccount<Operations::EmailAccountsDelete::Input>(id));
                                   });
    });
}

QWidget *mailboxRow(SessionContext &model, const Mailbox &mailbox, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    QVBoxLayout *lines = nullptr;
    QWidget *column = UI::PageParts::column(row, lines, 1);
    QHBoxLayout *titleLine = nullptr;
    QWidget *titleRow = lineOf(column, titleLine);
    const QString title = mailboxTitle(mailbox.label, mailbox.smtpFrom, mailbox.smtpUser);
    titleLine->addWidget(UI::plainLabel(title, titleRow));
    if (mailbox.isDefault) {
        QLabel *badge = UI::captionLabel(QStringLiteral("Standard"), titleRow);
        badge->setToolTip(QStringLiteral("Als Standard für den Versand"));
        titleLine->addWidget(badge);
    }
    titleLine->addStretch(1);
    lines->addWidget(titleRow);
    if (mailbox.syncError) {
        QLabel *error = UI::captionLabel(*mailbox.syncError, column);
        UI::PageParts::tint(error, UI::Color::errorTint());
        error->setToolTip(UI::plainToolTip(*mailbox.syncError));
        lines->addWidget(UI::PageParts::symbolRow(QStringLiteral("exclamationmark.triangle.fill"), 10, error, column));
    } else {
        const QString lastSync = mailbox.lastSyncAt ? UI::Format::relative(mailbox.lastSyncAt) : QString();
        lines->addWidget(UI::captionLabel(mailboxStatus(mailbox.imapEnabled, lastSync), column));
    }
    line->addWidget(column, 1);
    UI::Menu *menu = nullptr;
    line->addWidget(actionsButton(QStringLiteral("Bearbeiten, testen, abrufen oder entfernen"),
                                  QStringLiteral("Aktionen für ") + title, menu, row));
    addEntries(model, mailbox, menu, row);
    return row;
}

} // namespace

EmailPane::EmailPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
{
    m_loader = fillWithSettings(
        *this, model, [this, &model](SettingsForm &form, UI::ValueParts<Components::Schemas::Settings> &parts) {
            QVBoxLayout *rows = form.addSection(QStringLiteral("Postfächer"),
                                                QStringLiteral("Ohne eigenes Postfach werden E-Mails nur gespeichert, "
                                                               "nicht versendet. Passwörter werden nie angezeigt."));
            rows->addWidget(parts.shownWhile(
                [](const Components::Schemas::Settings &settings) { return settings.emailAccounts.isEmpty(); },
                UI::captionLabel(QStringLiteral("Noch kein Postfach"), &form)));
            UI::RowColumn *mailboxes = parts.rows(
                [](const Components::Schemas::Settings &settings) { return settings.emailAccounts; },
                [](const Mailbox &mailbox) { return mailbox.id; },
                [&model](const Mailbox &mailbox, QWidget *row) { return mailboxRow(model, mailbox, row); }, &form);
            mailboxes->setSpacing(rows->spacing());
            rows->addWidget(mailboxes);
            auto *add = new QPushButton(QStringLiteral("Postfach hinzufügen …"), &form);
            connect(add, &QPushButton::clicked, &form,
                    [&model, &form] { openMailboxSheet(model, MailboxDraft(), form.window()); });
            rows->addWidget(add, 0, Qt::AlignLeft);

            QVBoxLayout *signature = form.addSection(
                QStringLiteral("E-Mail-Signatur"),
                QStringLiteral("Wird an selbst verfasste E-Mails angehängt — als HTML, mit Bildern/Links."));
            // The editor starts from the first signature loaded and then keeps what is typed in it.
            parts.onValue([this, &model, signature, &form](const Components::Schemas::Settings &settings) {
                if (m_signature)
                    return;
                m_signature = std::make_shared<SignatureState>(
                    SignatureState{settings.signatureHtml, signatureOpensAsSource(settings.signatureHtml)});
                signature->addWidget(new SignatureEditor(model, m_signature, &form));
            });
        });
}

EmailPane::~EmailPane() = default;

} // namespace Keldora
