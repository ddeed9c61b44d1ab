/*
 * Loads the two-factor state and the signed-in devices as one `SecurityRecord` and shows them
 * beside the password change. The constructor's loader fetches the record with `loadSecurity` and
 * has `addContent` build the form, whose parts then follow newer records. Signing out a device and
 * changing the password go through the session context, and the loader is told to load again on
 * changes of "mfa", "devices" or "account".
 */
#include "SecurityPane.h"
#include "SecurityRecord.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/PaneQuestions.h"
#include "Settings/SettingsActions.h"
#include "Settings/AccountRules.h"
#include "Settings/SettingsForm.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/Loadable.h"
#include "UI/Perform.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Devices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QCoro::Task<SecurityRecord> loadSecurity(Client &api)
{
    // Both calls are made before the first is awaited, so the second need not be held back until
    // the first has its answer.
    auto me = api.accountMe(Operations::AccountMe::Input::Body{});
    auto devices = api.devicesList(Operations::DevicesList::Input::Body{});
    const auto meOutput = co_await std::move(me);
    const auto devicesOutput = co_await std::move(devices);
    // Built only once both answers are there: an exception from either ends the load, and no
    // half-filled record is shown.
    SecurityRecord record{meOutput.ok().body.json().result.user.mfaEnabled, {}};
    for (const auto &device : devicesOutput.ok().body.json().result)
        record.devices.append({device.id, device.name, device.platform, device.lastUsedAt, device.current});
    co_return record;
}

void revoke(SessionContext &model, const Device &device)
{
    // Nothing is removed from the list here; the row goes when the loader has read the devices
    // again. The key is made per device, so device 12 gives "device:12".
    confirmThenPerform(model, QStringLiteral("device:%1").arg(device.id),
                       QStringLiteral("„") + device.name + QStringLiteral("“ abmelden?"), QStringLiteral("Abmelden"),
                       [id = device.id](Client &api) {
                           Operations::DevicesRevoke::Input input;
                           input.body.payload.id = id;
                           return api.devicesRevoke(std::move(input));
                       });
}

QWidget *deviceRow(SessionContext &model, const Device &device, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    const PlatformLook look = platformLook(device.platform, device.current);
    auto *icon = new UI::AppSymbol(look.symbol, 16, row);
    icon->setToolTip(look.label);
    line->addWidget(icon);
    // The time of last use is worded relative to the moment the row is built; it does not advance
    // while the row stands.
    line->addWidget(twoLines(deviceTitle(device.name, device.current),
                             lastActiveText(device.lastUsedAt, QDateTime::currentDateTimeUtc()), row));
    line->addStretch(1);
    // The device this session runs on gets no button, so it cannot be signed out from this list.
    if (!device.current) {
        auto *signOut = new QPushButton(QStringLiteral("Abmelden"), row);
        signOut->setToolTip(QStringLiteral("Dieses Gerät abmelden"));
        // `device` is copied, as the reference ends with this function while the button lives on.
        QObject::connect(signOut, &QPushButton::clicked, row, [&model, device] { revoke(model, device); });
        line->addWidget(signOut);
    }
    return row;
}

} // namespace

SecurityPane::SecurityPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The loader is a child of the pane, which keeps the raw pointers in `m_loader` and
    // `m_rebuild` valid as long as the pane exists. The same holds for `this` in the builder.
    auto *loader = new UI::Loadable<SecurityRecord>(
        model, &loadSecurity,
        [this](QWidget *host) {
            auto *form = new UI::PartsView<SecurityRecord, SettingsForm>(host);
            addContent(*form, form->parts());
            return form;
        },
        QStringLiteral("SecurityRecord"), this);
    loader->loadAgainOnChangeOf({"mfa", "devices", "account"});
    m_loader = loader;
    m_rebuild = [loader] { loader->rebuild(); };
    layout->addWidget(loader);
}

void SecurityPane::addContent(SettingsForm &form, UI::ValueParts<SecurityRecord> &parts)
{
    QVBoxLayout *password = form.addSection(QStringLiteral("Passwort"));
    auto *change = new QPushButton(QStringLiteral("Passwort ändern …"), &form);
    connect(change, &QPushButton::clicked, this, &SecurityPane::changePassword);
    password->addWidget(change, 0, Qt::AlignLeft);

    addTwoFactor(form, parts);

    QVBoxLayout *devices = form.addSection(QStringLiteral("Angemeldete Geräte"));
    // Rows are told apart by the device's id and not by its name, so two devices of the same name
    // keep separate rows.
    UI::RowColumn *rows = parts.rows(
        [](const SecurityRecord &record) { return record.devices; }, [](const Device &device) { return device.id; },
        [this](const Device &device, QWidget *row) { return deviceRow(m_model, device, row); }, &form);
    // The rows sit in a column of their own inside the section, so the section's spacing has to be
    // carried over to it.
    rows->setSpacing(devices->spacing());
    devices->addWidget(rows);
}

void SecurityPane::changePassword()
{
    // The settings may close while a prompt waits: the answer runs through the model.
    SessionContext &model = m_model;
    const PaneQuestions questions(model);
    // From this first prompt on, `this` may be gone, so neither a member nor `m_model` may be used
    // below, only the local `model` and `questions`. Cancelling any of the three prompts returns
    // before a request is made, and the password stays as it is.
    const std::optional<QString> current = questions.ask({QStringLiteral("Aktuelles Passwort"), {}, {}, true});
    if (!current)
        return;
    const std::optional<QString> next =
        questions.ask({QStringLiteral("Neues Passwort"),
                       QStringLiteral("Mindestens 8 Zeichen. Andere Geräte werden abgemeldet."),
                       {},
                       true});
    if (!next)
        return;
    const std::optional<QString> confirm = questions.ask({QStringLiteral("Neues Passwort wiederholen"), {}, {}, true});
    if (!confirm)
        return;
    // The three answers are copied into the closure because the call can outlast this function,
    // whose locals hold them. They go to the server in one request, as typed.
    performCall(model, QStringLiteral("account.changePassword"),
                [current = *current, next = *next, confirm = *confirm](Client &api) {
                    Operations::AccountChangePassword::Input input;
                    input.body.payload.current = current;
                    input.body.payload.next = next;
                    input.body.payload.confirm = confirm;
                    return api.accountChangePassword(std::move(input));
                });
}

} // namespace Keldora
