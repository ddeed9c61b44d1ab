// The section "Zwei-Faktor-Anmeldung" of the security pane.
#include "SecurityPane.h"
#include "SecurityRecord.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/PaneQuestions.h"
#include "Settings/SettingsActions.h"
#include "Settings/AccountRules.h"
#include "Settings/SettingsForm.h"
#include "UI/Alerts.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraKit/FailureText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Mfa.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QLabel *monospaced(const QString &text, QWidget *parent)
{
    QLabel *label = UI::PageParts::selectableText(text, parent);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return label;
}

// The QR code, 180 points square with sharp squares; none when the data URL holds no image.
QLabel *qrImage(const QString &dataUrl, QWidget *parent)
{
    // Missing bytes and an unreadable image both give null. The setup then leaves out the picture
    // and still shows the key as text.
    const std::optional<QByteArray> bytes = dataUrlBytes(dataUrl);
    if (!bytes)
        return nullptr;
    // The buffer isn't opened here, since QImageReader opens a closed device for reading itself.
    // It is declared before the reader so that it outlives it.
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    const QSize side(180, 180);
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(side); // a drawing (the server's SVG) is drawn at the size itself
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    auto *label = new QLabel(parent);
    // Images the reader couldn't scale are brought to size here. Fast transformation repeats
    // pixels instead of blending them, so a 45 pixel code grows by 4 to 180 with hard edges.
    label->setPixmap(QPixmap::fromImage(image.scaled(side, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    label->setFixedSize(180, 180);
    return label;
}

// What the section shows: built anew only when it changed, so that a code being typed outlasts a
// reload.
struct ShownTwoFactor {
    // The fields are what the comparison sees. The code being typed is left out on purpose, and so
    // is the QR image, which comes with a setup whose secret is compared.
    TwoFactorForm form;
    bool codesLost = false;
    std::optional<QStringList> backupCodes;
    QString secret;
    friend bool operator==(const ShownTwoFactor &, const ShownTwoFactor &) = default;
};

// The backup codes have a footer of their own; the other three forms share the general one.
QString footerText(TwoFactorForm shown)
{
    return shown == TwoFactorForm::backupCodes
        ? QStringLiteral("Sicher aufbewahren — jeder Code gilt einmal. Sie werden nur jetzt angezeigt.")
        : QStringLiteral("Schützt dein Konto mit einem Code aus einer Authenticator-App (z. B. Passwörter).");
}

} // namespace

// What shows depends on two sources: the loaded record says whether the factor is on, and
// m_twoFactor holds what exists in this pane alone, such as a started setup or fresh codes. A
// change to m_twoFactor is not noticed by itself, so the methods below call m_rebuild after it.
void SecurityPane::addTwoFactor(SettingsForm &form, UI::ValueParts<SecurityRecord> &parts)
{
    QVBoxLayout *section =
        form.addSection(QStringLiteral("Zwei-Faktor-Anmeldung"), footerText(TwoFactorForm::disabled));
    // Taken right after addSection, because a further section would make another footer the last
    // one.
    QLabel *footer = form.lastFooter();
    const auto shownOf = [this](const SecurityRecord &record) {
        return ShownTwoFactor{
            twoFactorForm(m_twoFactor.backupCodes.has_value(), m_twoFactor.setup.has_value(), record.mfaEnabled),
            m_twoFactor.codesLost, m_twoFactor.backupCodes, m_twoFactor.setup ? m_twoFactor.setup->secret : QString()};
    };
    // The footer lies outside the rebuilt part, so it needs its own update with each value. The
    // text given at its creation is a placeholder until the first record arrives.
    parts.onValue(
        [shownOf, footer](const SecurityRecord &record) { footer->setText(footerText(shownOf(record).form)); });
    section->addWidget(parts.rebuilt(
        shownOf, [this](const ShownTwoFactor &shown, QWidget *host) { return twoFactorPart(shown.form, host); },
        &form));
}

// Gets the form alone and reads the details from m_twoFactor. The first two cases dereference its
// optionals, so they may be chosen only while the backup codes or the setup are set.
QWidget *SecurityPane::twoFactorPart(TwoFactorForm shown, QWidget *host)
{
    QVBoxLayout *rows = nullptr;
    QWidget *parent = UI::PageParts::column(host, rows, 8);
    switch (shown) {
    case TwoFactorForm::backupCodes: addBackupCodes(rows, parent); break;
    case TwoFactorForm::setup: addSetup(rows, parent); break;
    case TwoFactorForm::enabled: {
        rows->addWidget(labelledRow(QStringLiteral("Status"), UI::plainLabel(QStringLiteral("Aktiv"), parent), parent));
        // Set when a confirmation took effect but its reply was lost. The hint stays until new
        // codes have been issued or another confirmation succeeds.
        if (m_twoFactor.codesLost) {
            QLabel *lost = UI::plainLabel(QStringLiteral("Die Zwei-Faktor-Anmeldung ist eingeschaltet, aber ihre "
                                                         "Backup-Codes sind unterwegs verloren gegangen. Erzeuge neue "
                                                         "Backup-Codes und bewahre sie sicher auf."),
                                          parent);
            lost->setWordWrap(true);
            rows->addWidget(lost);
        }
        auto *regenerate = new QPushButton(QStringLiteral("Neue Backup-Codes erzeugen"), parent);
        regenerate->setToolTip(QStringLiteral("Bisherige Backup-Codes werden dabei ungültig"));
        connect(regenerate, &QPushButton::clicked, this, [this, regenerate] { regenerateCodes(regenerate); });
        auto *off = new QPushButton(QStringLiteral("Deaktivieren …"), parent);
        markDestructive(off);
        connect(off, &QPushButton::clicked, this, &SecurityPane::disable);
        rows->addWidget(regenerate, 0, Qt::AlignLeft);
        rows->addWidget(off, 0, Qt::AlignLeft);
        break;
    }
    case TwoFactorForm::disabled: {
        rows->addWidget(labelledRow(QStringLiteral("Status"), UI::plainLabel(QStringLiteral("Aus"), parent), parent));
        auto *setUp = new QPushButton(QStringLiteral("Einrichten …"), parent);
        connect(setUp, &QPushButton::clicked, this, [this, setUp] { startSetup(setUp); });
        rows->addWidget(setUp, 0, Qt::AlignLeft);
        break;
    }
    }
    return parent;
}

void SecurityPane::addBackupCodes(QVBoxLayout *rows, QWidget *parent)
{
    // A copy, so that "Kopieren" still has the codes whatever happens to m_twoFactor. The label
    // puts them side by side with three spaces between them, the clipboard gets one per line.
    const QStringList codes = *m_twoFactor.backupCodes;
    rows->addWidget(monospaced(codes.join(QStringLiteral("   ")), parent));
    auto *copy = new QPushButton(QStringLiteral("Kopieren"), parent);
    copy->setToolTip(QStringLiteral("Backup-Codes in die Zwischenablage kopieren"));
    connect(copy, &QPushButton::clicked, this,
            [codes] { QGuiApplication::clipboard()->setText(codes.join(QLatin1Char('\n'))); });
    auto *done = new QPushButton(QStringLiteral("Fertig"), parent);
    connect(done, &QPushButton::clicked, this, [this] {
        // Dropping the codes lets the section fall back to the form for the remaining state. The
        // pane can't bring them back afterwards; it can only have new ones issued.
        m_twoFactor.backupCodes.reset();
        m_rebuild();
    });
    rows->addWidget(copy, 0, Qt::AlignLeft);
    rows->addWidget(done, 0, Qt::AlignLeft);
}

void SecurityPane::addSetup(QVBoxLayout *rows, QWidget *parent)
{
    if (QLabel *image = qrImage(m_twoFactor.setup->qrDataUrl, parent))
        rows->addWidget(image, 0, Qt::AlignHCenter);
    rows->addWidget(labelledRow(QStringLiteral("Schlüssel"), monospaced(m_twoFactor.setup->secret, parent), parent));
    // Starts with the text typed so far, so that a rebuild of the section doesn't lose it.
    auto *code = new QLineEdit(m_twoFactor.code, parent);
    code->setPlaceholderText(QStringLiteral("Code aus der App"));
    code->setObjectName(QStringLiteral("twoFactorCode"));
    auto *activateButton = new QPushButton(QStringLiteral("Aktivieren"), parent);
    activateButton->setAutoDefault(false);
    // Set here as well as in the handler, because text given to the constructor emits no
    // textChanged. The length alone counts: five characters leave the button disabled, six enable
    // it.
    activateButton->setEnabled(m_twoFactor.code.size() >= 6);
    connect(code, &QLineEdit::textChanged, this, [this, activateButton](const QString &text) {
        // Stored at each change, because activate() reads the code from m_twoFactor and not from
        // the field.
        m_twoFactor.code = text;
        activateButton->setEnabled(text.size() >= 6);
    });
    connect(activateButton, &QPushButton::clicked, this, [this, activateButton] { activate(activateButton); });
    rows->addWidget(code);
    rows->addWidget(activateButton, 0, Qt::AlignLeft);
}

QCoro::Task<> SecurityPane::startSetup(QWidget *trigger)
{
    // The check comes before the claim on the same trigger, so that a second click during the call
    // ends here. The claim is a local of the coroutine and so lasts through the wait until it
    // finishes.
    if (UI::Trigger(trigger).running())
        co_return;
    const UI::RunningWrite claim(trigger);
    // The pane may be destroyed while the reply is awaited, so each path checks this pointer
    // before it touches a member again.
    const QPointer<SecurityPane> self(this);
    try {
        auto calling = m_model.api().mfaStart(Operations::MfaStart::Input::Body{});
        const auto output = co_await std::move(calling);
        const auto &setup = output.ok().body.json().result;
        if (!self)
            co_return;
        m_twoFactor.setup = TwoFactorSetup{setup.secret, setup.otpauthUri, setup.qrDataUrl};
    } catch (...) {
        if (!self)
            co_return;
        // A failed start also discards an earlier setup, so the section doesn't go on showing its
        // key.
        m_twoFactor.setup.reset();
        UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
    }
    m_rebuild();
}

// Confirms the setup with the typed code. On success the backup codes replace the setup in the
// section; on failure the account is asked whether the factor is on after all, before an error is
// shown.
QCoro::Task<> SecurityPane::activate(QWidget *trigger)
{
    if (UI::Trigger(trigger).running())
        co_return;
    const UI::RunningWrite claim(trigger);
    const QPointer<SecurityPane> self(this);
    // Followed separately from the pane, as the model is used once more after two waits.
    const QPointer<SessionContext> model(&m_model);
    std::exception_ptr failure;
    try {
        Operations::MfaConfirm::Input input;
        input.body.payload.code = m_twoFactor.code;
        auto calling = m_model.api().mfaConfirm(std::move(input));
        const auto output = co_await std::move(calling);
        const QStringList codes = output.ok().body.json().result.backupCodes;
        if (self) {
            // The whole state is changed before m_rebuild, which builds the section from it: codes
            // in, setup and typed code out, the hint about lost codes cleared.
            m_twoFactor.backupCodes = codes;
            m_twoFactor.setup.reset();
            m_twoFactor.code.clear();
            m_twoFactor.codesLost = false;
            m_rebuild();
        }
        co_return;
    } catch (...) {
        // Kept for later because C++ allows no co_await inside a catch block, and the account has
        // to be asked before it is clear whether this failure is shown.
        failure = std::current_exception();
    }
    // A confirmation whose reply was lost may have turned the factor on all the same (its repeat is
    // told so): the account says, and then the pane shows the factor on and offers new backup codes.
    if (self && co_await factorIsOn()) {
        // Checked a second time, since the pane may have gone during the question to the account.
        if (!self)
            co_return;
        m_twoFactor.setup.reset();
        m_twoFactor.code.clear();
        // The codes were in the lost reply, so the factor is on without any to show. The loaded
        // record may still say it is off; that is why this path announces "mfa" as changed rather
        // than just rebuilding from the old record.
        m_twoFactor.codesLost = true;
        if (model)
            model->announceChange({"mfa"});
        co_return;
    }
    // Reached when the account says the factor is off, when it couldn't be asked, or when the pane
    // was gone by the time the call failed. The setup and the typed code stay, so the user can
    // correct the code and try again.
    UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
}

// Asks the server, because the pane's record was loaded before the confirmation and can't tell
// whether it took effect.
QCoro::Task<bool> SecurityPane::factorIsOn()
{
    try {
        auto reading = m_model.api().accountMe(Operations::AccountMe::Input::Body{});
        const auto output = co_await std::move(reading);
        co_return output.ok().body.json().result.user.mfaEnabled;
    } catch (...) {
        co_return false; // unknown: the confirmation's own failure is shown
    }
}

// Follows the same steps as startSetup: check, claim, call, then the pane pointer before any
// member.
QCoro::Task<> SecurityPane::regenerateCodes(QWidget *trigger)
{
    if (UI::Trigger(trigger).running())
        co_return;
    const UI::RunningWrite claim(trigger);
    const QPointer<SecurityPane> self(this);
    try {
        auto issuing = m_model.api().mfaRegenerateBackupCodes(Operations::MfaRegenerateBackupCodes::Input::Body{});
        const auto output = co_await std::move(issuing);
        const QStringList codes = output.ok().body.json().result.backupCodes;
        if (!self)
            co_return;
        m_twoFactor.backupCodes = codes;
        // New codes settle the hint about lost ones, so it doesn't come back after "Fertig". A
        // failure leaves the flag as it was, and the hint stays.
        m_twoFactor.codesLost = false;
    } catch (...) {
        if (!self)
            co_return;
        m_twoFactor.backupCodes.reset();
        UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
    }
    m_rebuild();
}

void SecurityPane::disable()
{
    // Taken before the question opens, so that what follows the answer uses this reference and the
    // code, and not the pane, which may close in the meantime.
    SessionContext &model = m_model;
    const std::optional<QString> code =
        PaneQuestions(model).ask({QStringLiteral("Code aus der Authenticator-App oder Backup-Code"), {}, {}, false});
    if (!code)
        return;
    // Leaves m_twoFactor alone: whether the factor shows as off depends on the record, not on a
    // flag set here.
    performCall(model, QStringLiteral("twoFactor"), [code = *code](Client &api) {
        Operations::MfaDisable::Input input;
        input.body.payload.code = code;
        return api.mfaDisable(std::move(input));
    });
}

} // namespace Keldora
