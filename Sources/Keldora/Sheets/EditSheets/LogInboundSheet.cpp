/*
 * Takes down a customer's reply and logs it to one project. Every change in the subject or the
 * text runs readFields(), which refreshes m_reply and allows saving once the text holds more than
 * white space. Saving passes logInbound() and the reply to saveThenReload().
 */
#include "LogInboundSheet.h"

#include "Sheets/SheetSave.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsLogInbound.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Keldora {

// Only a truly empty subject becomes nullopt; one of blanks is sent as it stands. The text is not
// trimmed either, as canSave() trims just for its test: " Ja " is sent with its blanks.
Operations::ProjectsLogInbound::InputBody InboundReply::body() const
{
    return {{.id = projectId, .subject = subject.isEmpty() ? std::nullopt : std::optional(subject), .body = text}};
}

// The reply is a copy owned by the coroutine, while the client is a reference that must live until
// the task ends.
QCoro::Task<> logInbound(Client &api, InboundReply reply)
{
    Operations::ProjectsLogInbound::Input input;
    input.body = reply.body();
    auto logging = api.projectsLogInbound(std::move(input));
    const auto output = co_await std::move(logging);
    output.ok();
}

LogInboundSheet::LogInboundSheet(UI::ScreenContext &context, qint64 projectId, QWidget *parent)
    : SheetForm(QStringLiteral("Kundenantwort protokollieren"), QStringLiteral("Sichern"), 480, parent)
    , m_context(&context)
    , m_reply{.projectId = projectId}
    , m_subject(new QLineEdit(this))
    , m_text(multiLineField(4, 10, this))
{
    // Only a hint: an untouched field still reads as empty, so this wording is not sent as the
    // subject.
    m_subject->setPlaceholderText(QStringLiteral("Antwort des Kunden"));
    auto *note = new QLabel(
        QStringLiteral("Wird als eingehende Nachricht gespeichert und stoppt automatische Nachfass-Mails."), this);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    form()->addRow(QStringLiteral("Betreff"), m_subject);
    form()->addRow(QStringLiteral("Was hat der Kunde geantwortet?"), m_text);
    form()->addRow(note);
    connect(m_subject, &QLineEdit::textChanged, this, &LogInboundSheet::readFields);
    connect(m_text, &QPlainTextEdit::textChanged, this, &LogInboundSheet::readFields);
    // m_reply is read when the action runs, not when it is set here, so it holds the latest texts.
    setSaveAction([this] { return saveThenReload(m_context, &logInbound, m_reply); });
    // Brings the save state in line with the empty fields, so saving starts out disabled.
    readFields();
}

void LogInboundSheet::readFields()
{
    m_reply.subject = m_subject->text();
    m_reply.text = m_text->toPlainText();
    setCanSave(m_reply.canSave());
}

QDialog *openLogInboundSheet(UI::ScreenContext &context, qint64 projectId, QWidget *parent)
{
    return presentSheet(new LogInboundSheet(context, projectId, parent));
}

} // namespace Keldora
