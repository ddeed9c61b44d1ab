/*
 * Builds the mailbox form on top of a draft and sends that draft when the user saves. Each row is
 * bound to one member of the draft through a member pointer, so the widgets write straight into it
 * and saving never reads them. The fetching rows follow the draft's imapEnabled, and saving is
 * allowed as long as the draft has a sending server.
 */
#include "MailboxSheet.h"

#include "UI/ScreenContext.h"
#include "Sheets/SheetSave.h"
#include "UI/PageParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/EmailAccounts.h"
#include "KeldoraKit/OkResult.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace Keldora {

namespace {

// Shown as a placeholder, never as text, so it cannot get into the draft and be sent as a
// password.
const QString unchanged = QStringLiteral("•••••• (unverändert)");

} // namespace

QCoro::Task<> sendMailbox(Client &api, MailboxDraft draft)
{
    Operations::EmailAccountsSave::Input input;
    // A port that is no number throws here, before any request is made.
    input.body.payload = draft.body();
    auto saving = api.emailAccountsSave(std::move(input));
    const auto output = co_await std::move(saving);
    // An answer that arrives normally can still carry ok = false, so the result itself has to be
    // checked as well.
    const auto &result = output.ok().body.json().result;
    KeldoraKit::requireOk(result.ok, result.error, QStringLiteral("Speichern fehlgeschlagen."));
}

MailboxSheet::MailboxSheet(UI::ScreenContext &model, MailboxDraft draft, QWidget *parent)
    : SheetForm(draft.accountId ? QStringLiteral("Postfach") : QStringLiteral("Neues Postfach"),
                QStringLiteral("Sichern"), 480, parent)
    , m_model(&model)
    , m_draft(std::move(draft))
{
    addText(QStringLiteral("Name"), QStringLiteral("Name"), &MailboxDraft::label, QStringLiteral("z. B. Studio"));
    addSwitch(QStringLiteral("Standard-Postfach"), &MailboxDraft::isDefault);

    form()->addRow(UI::PageParts::medium(QStringLiteral("Versand (SMTP)"), this));
    addText(QStringLiteral("SMTP Server"), QStringLiteral("Server"), &MailboxDraft::smtpHost);
    addText(QStringLiteral("SMTP Port"), QStringLiteral("Port"), &MailboxDraft::smtpPort);
    addSwitch(QStringLiteral("SSL/TLS (Port 465)"), &MailboxDraft::smtpSecure);
    addText(QStringLiteral("SMTP Benutzer"), QStringLiteral("Benutzer"), &MailboxDraft::smtpUser);
    addText(QStringLiteral("SMTP Kennwort"), QStringLiteral("Kennwort"), &MailboxDraft::smtpPass,
            m_draft.hasSmtpPassword ? unchanged : QString(), true);
    addText(QStringLiteral("Absender"), QStringLiteral("Absender"), &MailboxDraft::smtpFrom,
            QStringLiteral("Studio Beispiel <hallo@studio-beispiel.de>"));

    form()->addRow(UI::PageParts::medium(QStringLiteral("Abruf (IMAP)"), this));
    m_fetch = addSwitch(QStringLiteral("E-Mails abrufen"), &MailboxDraft::imapEnabled);
    // Marks where the fetching rows begin. In a form that starts empty this is 11, and the loop
    // below collects rows 11 to 16, from the server to the import switch. A row added between here
    // and the loop is hidden along with them; the tracking switch comes after it and stays
    // visible.
    const int fetchFrom = form()->rowCount();
    addText(QStringLiteral("IMAP Server"), QStringLiteral("Server"), &MailboxDraft::imapHost);
    addText(QStringLiteral("IMAP Port"), QStringLiteral("Port"), &MailboxDraft::imapPort);
    addSwitch(QStringLiteral("SSL/TLS"), &MailboxDraft::imapSecure);
    addText(QStringLiteral("IMAP Benutzer"), QStringLiteral("Benutzer"), &MailboxDraft::imapUser);
    addText(QStringLiteral("IMAP Kennwort"), QStringLiteral("Kennwort"), &MailboxDraft::imapPass,
            m_draft.hasImapPassword ? unchanged : QString(), true);
    addSwitch(QStringLiteral("Unbekannte Absender importieren"), &MailboxDraft::importUnknown);
    for (int row = fetchFrom; row < form()->rowCount(); ++row)
        m_fetchRows.append(form()->itemAt(row, QFormLayout::FieldRole)->widget());
    // Must be connected after addSwitch() has made its own connection: Qt calls slots in the order
    // they were connected, so m_draft.imapEnabled is already up to date when showFetchRows() reads
    // it.
    connect(m_fetch, &QCheckBox::toggled, this, [this] { showFetchRows(); });

    addSwitch(QStringLiteral("E-Mail-Tracking (nur mit Einwilligung des Kontakts)"), &MailboxDraft::trackingEnabled);

    // m_draft is copied each time the action runs, so every attempt sends the inputs as they are
    // at that moment.
    setSaveAction(
        [this] { return saveThenReload(QPointer<UI::ScreenContext>(m_model.data()), &sendMailbox, m_draft); });
    setCanSave(m_draft.canSave());
    showFetchRows();
}

QLineEdit *MailboxSheet::addText(const QString &name, const QString &label, QString MailboxDraft::*member,
                                 const QString &placeholder, bool password)
{
    // The text is set before textChanged is connected, so filling the field does not count as an
    // edit.
    auto *field = new QLineEdit(m_draft.*member, this);
    // This name is what field() searches for. It has to be unique, as the visible labels are not:
    // "Server" and "Port" each appear twice.
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    if (password)
        field->setEchoMode(QLineEdit::Password);
    connect(field, &QLineEdit::textChanged, this, [this, member](const QString &text) {
        m_draft.*member = text;
        setCanSave(m_draft.canSave());
    });
    form()->addRow(label, field);
    return field;
}

QCheckBox *MailboxSheet::addSwitch(const QString &label, bool MailboxDraft::*member)
{
    auto *box = new QCheckBox(label, this);
    box->setChecked(m_draft.*member);
    connect(box, &QCheckBox::toggled, this, [this, member](bool on) { m_draft.*member = on; });
    // The box carries its own text, so the label stays empty. It sits in the field column, where
    // the constructor's loop looks for the widget of a row.
    form()->addRow(QString(), box);
    return box;
}

QLineEdit *MailboxSheet::field(const QString &name) const
{
    // Null when no field has this name.
    return findChild<QLineEdit *>(name);
}

void MailboxSheet::showFetchRows()
{
    // Hiding a row leaves its value in the draft, so switching fetching on again brings the inputs
    // back.
    for (QWidget *row : std::as_const(m_fetchRows))
        form()->setRowVisible(row, m_draft.imapEnabled);
    fitHeight();
}

QDialog *openMailboxSheet(UI::ScreenContext &model, MailboxDraft draft, QWidget *parent)
{
    return presentSheet(new MailboxSheet(model, std::move(draft), parent));
}

} // namespace Keldora
