/*
 * Adds the sections for linked accounts and privacy to the profile form, together with the
 * editable row the pane also uses. Rows are built from values selected out of the current
 * AccountRecord, and their buttons start either a performCall request or one of the two
 * coroutines, switchTo and download. Nobody awaits these coroutines, so they hold the session
 * through a QPointer and report their failures themselves. The builders capture the session by
 * reference, so it has to outlive the form.
 */
#include "AccountSections.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/SettingsActions.h"
#include "Settings/AccountRules.h"
#include "Settings/PaneQuestions.h"
#include "Settings/SettingsForm.h"
#include "ApplicationModel/SettingsPanes.h"
#include "UI/Alerts.h"
#include "UI/ElidedLabel.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"
#include "UI/WaitingFileDialog.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/Config.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Models.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Accounts.h"
#include "KeldoraAPI/Operations/Dpa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace Keldora {

namespace {

// Switching signs in to the linked account at once; a failure leaves the old sign-in in place.
QCoro::Task<> switchTo(QPointer<SessionContext> model, qint64 userId)
{
    // The session is checked here and again after each wait, because it can be destroyed while the
    // coroutine is suspended.
    if (!model)
        co_return;
    // The caller drops the returned task, so an exception leaving this function would reach
    // nobody. Everything is caught and shown here instead.
    try {
        Operations::AccountsSwitch::Input input;
        input.body.payload.userId = userId;
        // The server knows this desktop's sign-ins by the platform it names them with.
        input.body.payload.device = {KeldoraKit::DeviceInfo::current().name, QStringLiteral("macos")};
        auto calling = model->api().accountsSwitch(std::move(input));
        const auto output = co_await std::move(calling);
        const auto &pair = output.ok().body.json().result;
        // If the session went away during the request, the new tokens have no place to go and the
        // coroutine ends quietly.
        if (!model)
            co_return;
        // The new tokens are adopted before the session is told of the switch, so that what
        // accountSwitched starts already runs under the new account. If the request fails, this
        // line is not reached and the old tokens stay.
        auto adopting = model->auth()->adopt(
            KeldoraKit::TokenPair{pair.accessToken, pair.refreshToken, pair.expiresIn, std::nullopt});
        co_await std::move(adopting);
        if (model)
            co_await model->accountSwitched();
    } catch (...) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
    }
}

void unlink(SessionContext &model, const LinkedAccount &account)
{
    // The question names the workspace, which the user recognises, while the request below
    // identifies the account by its id.
    if (!PaneQuestions(model).confirmDestructive(QStringLiteral("Verknüpfung mit ") + account.workspace
                                                     + QStringLiteral(" lösen?"),
                                                 {}, QStringLiteral("Lösen")))
        return;
    // The id is part of the key, for example "linkedAccount:42", so unlinking one account is kept
    // apart from unlinking another.
    performCall(model, QStringLiteral("linkedAccount:%1").arg(account.userId), [userId = account.userId](Client &api) {
        Operations::AccountsUnlink::Input input;
        input.body.payload.userId = userId;
        return api.accountsUnlink(std::move(input));
    });
}

void link(SessionContext &model)
{
    const PaneQuestions questions(model);
    // The credentials asked for are those of the other account. As with the e-mail change, a
    // question left unanswered ends the function before any request.
    const std::optional<QString> email = questions.ask({QStringLiteral("E-Mail des anderen Kontos"), {}, {}, false});
    if (!email)
        return;
    const std::optional<QString> password =
        questions.ask({QStringLiteral("Passwort des anderen Kontos"), {}, {}, true});
    if (!password)
        return;
    performCall(model, QStringLiteral("account.link"), [email = *email, password = *password](Client &api) {
        Operations::AccountsLink::Input input;
        input.body.payload.email = email;
        input.body.payload.password = password;
        return api.accountsLink(std::move(input));
    });
}

// The download is written only once it is whole; a failure shows its own message.
QCoro::Task<> download(QPointer<SessionContext> model, QString path, QString file)
{
    if (!model)
        co_return;
    try {
        // The whole file is held in memory before the target is opened, so a failed download does
        // not touch an existing file at that path.
        auto calling = model->auth()->download(path, KeldoraKit::Config::server());
        const QByteArray bytes = co_await std::move(calling);
        QSaveFile out(file);
        // The tests run in this order and stop at the first failure. QSaveFile writes to a
        // temporary file and replaces the target at commit; if a write falls short, commit is
        // skipped and the destructor discards the temporary file.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw std::runtime_error("write failed");
    } catch (const std::runtime_error &) {
        // A std::runtime_error, such as the one thrown above, is answered with the text about
        // saving. Other exceptions go on to the next handler, which words them through
        // errorMessage.
        UI::Alerts::refuse(QStringLiteral("Die Datei konnte nicht gespeichert werden."));
    } catch (...) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
    }
}

void saveFile(SessionContext &model, const QString &path, const QString &name, QWidget *parent)
{
    // The target is chosen before the download starts, so closing the dialog, which gives an empty
    // name, costs no request.
    const QString file = UI::chosenFileToSave(parent, {}, name, {});
    if (file.isEmpty())
        return;
    download(&model, path, file);
}

} // namespace

QWidget *editableRow(SessionContext &model, const QString &text, void (*save)(SessionContext &, QString),
                     QWidget *parent)
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = lineOf(parent, layout);
    layout->addWidget(new UI::ElidedLabel(text, row));
    QPushButton *change = UI::PageParts::linkButton(QStringLiteral("Ändern …"), {}, row);
    // The row is the context object, so the connection ends when the row is replaced. The text is
    // copied because the reference belongs to the caller, and save is a plain function pointer
    // that can be copied freely.
    QObject::connect(change, &QPushButton::clicked, row, [&model, text, save] {
        // Without an answer nothing is saved. An answer is passed on as it is, with no check for
        // empty or unchanged text, so such a rule would belong in save or here.
        if (const std::optional<QString> answer = PaneQuestions(model).ask({QStringLiteral("Ändern"), {}, text, false}))
            save(model, *answer);
    });
    layout->addWidget(change);
    return row;
}

void addLinkedAccounts(SettingsForm &form, UI::ValueParts<AccountRecord> &parts, SessionContext &model)
{
    QVBoxLayout *rows =
        form.addSection(QStringLiteral("Verknüpfte Konten"),
                        QStringLiteral("Zwischen mehreren keldora-Konten wechseln, ohne dich neu anzumelden."));
    // Rows are identified by the user id, so an account keeps its identity when its e-mail or
    // workspace name changes or the list is reordered.
    UI::RowColumn *accounts = parts.rows(
        [](const AccountRecord &record) { return record.linkedAccounts; },
        [](const LinkedAccount &account) { return account.userId; },
        [&model](const LinkedAccount &account, QWidget *parent) {
            QHBoxLayout *line = nullptr;
            QWidget *row = lineOf(parent, line);
            line->addWidget(twoLines(account.workspace, account.email, row));
            line->addStretch(1);
            auto *switchButton = new QPushButton(QStringLiteral("Wechseln"), row);
            switchButton->setToolTip(
                UI::plainToolTip(QStringLiteral("Zu ") + account.workspace + QStringLiteral(" wechseln")));
            // The id is copied into the slot, since the account reference is valid only while the
            // row is being built.
            QObject::connect(switchButton, &QPushButton::clicked, row,
                             [&model, userId = account.userId] { switchTo(&model, userId); });
            auto *unlinkButton = new QPushButton(QStringLiteral("Lösen"), row);
            unlinkButton->setToolTip(QStringLiteral("Verknüpfung entfernen"));
            // Here the whole account is copied, because unlink needs the workspace name for its
            // question as well as the id.
            QObject::connect(unlinkButton, &QPushButton::clicked, row, [&model, account] { unlink(model, account); });
            line->addWidget(switchButton);
            line->addWidget(unlinkButton);
            return row;
        },
        &form);
    // The account rows sit in a column of their own, so they take over the section's spacing to
    // look evenly placed with the button below.
    accounts->setSpacing(rows->spacing());
    rows->addWidget(accounts);
    auto *linkButton = new QPushButton(QStringLiteral("Konto verknüpfen …"), &form);
    QObject::connect(linkButton, &QPushButton::clicked, &form, [&model] { link(model); });
    rows->addWidget(linkButton, 0, Qt::AlignLeft);
}

void addPrivacy(SettingsForm &form, UI::ValueParts<AccountRecord> &parts, SessionContext &model)
{
    QVBoxLayout *section = form.addSection(QStringLiteral("Datenschutz"));
    // The agreement as accepted, and whether the user may accept it and export everything.
    using Shown = std::pair<std::optional<Acceptance>, bool>;
    // Both values decide which widgets exist, so they are selected together. The pair can be
    // compared with == because Acceptance defines it.
    const auto shownOf = [](const AccountRecord &record) {
        return Shown(record.acceptance, isManagerRole(record.role));
    };
    // The spacing is copied into the builder so that the inner column is spaced like the section
    // around it.
    section->addWidget(parts.rebuilt(
        shownOf,
        [&model, spacing = section->spacing()](const Shown &shown, QWidget *host) {
            const auto &[acceptance, manager] = shown;
            QVBoxLayout *rows = nullptr;
            QWidget *part = UI::PageParts::column(host, rows, spacing);
            // There are three cases: an accepted agreement shows its text to everyone, an open one
            // gives managers the button, and for other users the line is left out.
            if (acceptance) {
                rows->addWidget(
                    labelledRow(QStringLiteral("AVV"), UI::plainLabel(acceptanceText(*acceptance), part), part));
            } else if (manager) {
                auto *accept = new QPushButton(QStringLiteral("AVV annehmen"), part);
                QObject::connect(accept, &QPushButton::clicked, part, [&model, accept] {
                    // The button itself is passed here in place of the string key the other calls
                    // use.
                    performCall(model, accept,
                                [](Client &api) { return api.dpaAccept(Operations::DpaAccept::Input::Body{}); });
                });
                rows->addWidget(accept, 0, Qt::AlignLeft);
            }
            // The PDF is offered in all three cases, whatever the role or the state of the
            // agreement.
            auto *pdf = new QPushButton(QStringLiteral("AVV als PDF sichern …"), part);
            pdf->setToolTip(QStringLiteral("Auftragsverarbeitungsvertrag (AVV) als PDF herunterladen"));
            QObject::connect(pdf, &QPushButton::clicked, part, [&model, part] {
                saveFile(model, QStringLiteral("/api/avv/pdf"), QStringLiteral("keldora-AVV.pdf"), part);
            });
            rows->addWidget(pdf, 0, Qt::AlignLeft);
            // The export depends on the role alone, so a manager sees it before the agreement is
            // accepted too.
            if (manager) {
                auto *exportButton = new QPushButton(QStringLiteral("Alle Daten exportieren (Excel) …"), part);
                QObject::connect(exportButton, &QPushButton::clicked, part, [&model, part] {
                    saveFile(model, QStringLiteral("/api/export"), QStringLiteral("keldora-export.xlsx"), part);
                });
                rows->addWidget(exportButton, 0, Qt::AlignLeft);
            }
            return part;
        },
        &form));
}

} // namespace Keldora
