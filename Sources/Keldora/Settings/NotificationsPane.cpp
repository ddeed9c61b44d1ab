/*
 * Shows the notification preferences as two sections of switches, push and e-mail, with one switch
 * per kind of event. A table describes where each kind is read and saved, and every switch is made
 * from one entry of it and a channel. Loaded values flow to the switches through the view's parts;
 * a click goes the other way as a save request, and the switch waits for the next load to change.
 */
#include "NotificationsPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "UI/Loadable.h"
#include "UI/Perform.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Prefs.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Preferences = Operations::PrefsGet::OutputOk::Body::JsonPayload::ResultPayload;
using SavedPrefs = Operations::PrefsSave::InputBody::JsonPayload::PrefsPayload;
using Channel = Operations::PrefsSave::InputBody::JsonPayload::ChannelPayload;

// The five kinds of event in the order shown, with where each lives in a channel's record.
struct Kind {
    const char16_t *label;
    // Reading needs a function because push and mail are different types in the loaded record.
    // Saving needs only a member, as both channels share one payload type.
    bool (*read)(const Preferences &, Channel);
    std::optional<bool> SavedPrefs::*saved;
};

// Makes one plain function per pair of members, so that the table can hold its address. Every
// channel other than push reads the mail record.
template <auto pushMember, auto mailMember>
bool readKind(const Preferences &prefs, Channel channel)
{
    return channel == Channel::push ? prefs.push.*pushMember : prefs.mail.*mailMember;
}

using Push = Preferences::PushPayload;
using Mail = Preferences::MailPayload;

// The switches keep references to these entries in their callbacks, so the table must live as long
// as the program.
const Kind kinds[] = {
    {u"Neue Anfragen", &readKind<&Push::inquiry, &Mail::inquiry>, &SavedPrefs::inquiry},
    {u"Kundenantworten", &readKind<&Push::clientReply, &Mail::clientReply>, &SavedPrefs::clientReply},
    {u"Alle eingehenden E-Mails", &readKind<&Push::inbox, &Mail::inbox>, &SavedPrefs::inbox},
    {u"WhatsApp-Nachrichten", &readKind<&Push::whatsapp, &Mail::whatsapp>, &SavedPrefs::whatsapp},
    {u"Automatisierungen", &readKind<&Push::automation, &Mail::automation>, &SavedPrefs::automation},
};

QCoro::Task<Preferences> loadPreferences(Client &api)
{
    auto loading = api.prefsGet(Operations::PrefsGet::Input::Body{});
    const auto output = co_await std::move(loading);
    co_return output.ok().body.json().result;
}

// A switch that shows each loaded value; a click asks the server for the other one and only the
// reload that follows changes the switch.
QCheckBox *toggle(SessionContext &model, UI::ValueParts<Preferences> &parts, const Kind &kind, Channel channel,
                  QWidget *parent)
{
    auto *box = new QCheckBox(QString::fromUtf16(kind.label), parent);
    // setChecked does not emit clicked, so showing a loaded value never sends a save.
    parts.onValue([box, &kind, channel](const Preferences &prefs) { box->setChecked(kind.read(prefs, channel)); });
    QObject::connect(box, &QCheckBox::clicked, box, [&model, &kind, channel, box](bool wanted) {
        // Qt has already flipped the box when clicked arrives, so it is set back. A click on a
        // switch that is off brings wanted = true; the box returns to off and the request carries
        // true.
        box->setChecked(!wanted);
        performCall(model, box, [&kind, channel, wanted](Client &api) {
            Operations::PrefsSave::Input input;
            input.body.payload.channel = channel;
            // Only this kind is set; the other optionals stay empty, so the request names a single
            // preference.
            input.body.payload.prefs.*kind.saved = wanted;
            return api.prefsSave(std::move(input));
        });
    });
    return box;
}

} // namespace

NotificationsPane::NotificationsPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_loader = new UI::Loadable<Preferences>(
        model, &loadPreferences,
        [&model](QWidget *host) {
            auto *form = new UI::PartsView<Preferences, SettingsForm>(host);
            for (const auto &[header, channel] : {std::pair(QStringLiteral("Push-Mitteilungen"), Channel::push),
                                                  std::pair(QStringLiteral("E-Mail"), Channel::mail)}) {
                QVBoxLayout *rows = form->addSection(header);
                // The loop must take each entry by reference: a copy would be gone when the
                // callbacks of toggle() use it.
                for (const Kind &kind : kinds)
                    rows->addWidget(toggle(model, form->parts(), kind, channel, form));
            }
            return form;
        },
        QStringLiteral("Preferences"), this);
    // The reload passes the new values to every switch through onValue, including the one just
    // clicked.
    m_loader->loadAgainOnChangeOf({"prefs"});
    layout->addWidget(m_loader);
}

} // namespace Keldora
