#pragma once

#include "Settings/MailboxDraft.h"
#include "Sheets/SheetForm.h"

#include <QPointer>

class Client;
class QCheckBox;
class QLineEdit;

namespace Keldora {

namespace UI {
class ScreenContext;
}

// Sends the mailbox to the server; {ok: false} fails with the server's text or "Speichern fehlgeschlagen.".
QCoro::Task<> sendMailbox(Client &api, MailboxDraft draft);

// "Neues Postfach" / "Postfach": the sending server, the optional fetching server, the default flag,
// the import of unknown senders and tracking. Saving keeps the sheet open until the server took it.
class MailboxSheet : public SheetForm {
    Q_OBJECT

public:
    MailboxSheet(UI::ScreenContext &model, MailboxDraft draft, QWidget *parent = nullptr);

    const MailboxDraft &draft() const { return m_draft; }
    // The field of a row by its place: "Name", "SMTP Server", "SMTP Port", "SMTP Kennwort",
    // "IMAP Server", "IMAP Port", "IMAP Kennwort" …
    QLineEdit *field(const QString &name) const;
    QCheckBox *fetchSwitch() const { return m_fetch; }

private:
    QLineEdit *addText(const QString &name, const QString &label, QString MailboxDraft::*member,
                       const QString &placeholder = {}, bool password = false);
    QCheckBox *addSwitch(const QString &label, bool MailboxDraft::*member);
    void showFetchRows();

    QPointer<UI::ScreenContext> m_model;
    MailboxDraft m_draft;
    QCheckBox *m_fetch = nullptr;
    QList<QWidget *> m_fetchRows;
};

QDialog *openMailboxSheet(UI::ScreenContext &model, MailboxDraft draft, QWidget *parent);

} // namespace Keldora
