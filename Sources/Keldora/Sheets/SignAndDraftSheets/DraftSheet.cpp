#include "DraftSheet.h"

#include "Sheets/SheetForm.h"
#include "UI/Alerts.h"
#include "UI/KeyText.h"
#include "UI/ScreenContext.h"
#include "UI/SmallViews.h"
#include "UI/Color.h"
#include "UI/PageParts.h"

#include "KeldoraKit/FailureText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

DraftSheet::DraftSheet(UI::ScreenContext &context, qint64 id, QWidget *parent)
    : QDialog(parent)
    , m_context(&context)
    , m_edit{.id = id}
    , m_subject(new QLineEdit(this))
    , m_recipient(UI::plainLabel(QString(), this))
    , m_text(new QPlainTextEdit(this))
    , m_discard(new QPushButton(QStringLiteral("Verwerfen"), this))
    , m_save(new QPushButton(QStringLiteral("Sichern"), this))
    , m_send(new QPushButton(QStringLiteral("Senden"), this))
    , m_failure(UI::plainLabel(QString(), this))
{
    setWindowTitle(QStringLiteral("Entwurf"));
    setMinimumSize(620, 480);
    auto *headline = new QLabel(QStringLiteral("Entwurf"), this);
    QFont font = headline->font();
    font.setBold(true);
    headline->setFont(font);
    headline->setAlignment(Qt::AlignHCenter);

    auto *form = new QFormLayout;
    form->setContentsMargins(20, 12, 20, 8);
    form->addRow(QStringLiteral("Betreff"), m_subject);
    form->addRow(QStringLiteral("An"), m_recipient);
    m_failure->setObjectName(QStringLiteral("failure"));
    m_failure->setWordWrap(true);
    UI::PageParts::tint(m_failure, UI::Color::errorTint());
    m_failure->hide();
    form->addRow(m_failure);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 12, 12, 12);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    buttons->addWidget(m_discard);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    buttons->addWidget(m_send);
    for (QPushButton *button : {m_discard, cancel, m_save, m_send})
        button->setAutoDefault(false);
    m_save->setToolTip(QStringLiteral("Änderungen am Entwurf speichern, ohne zu senden"));
    m_send->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    m_send->setToolTip(UI::withKeys(QStringLiteral("Senden"), m_send->shortcut()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headline);
    layout->addLayout(form);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(m_text);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(m_subject, &QLineEdit::textChanged, this, &DraftSheet::readFields);
    connect(m_text, &QPlainTextEdit::textChanged, this, &DraftSheet::readFields);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_discard, &QPushButton::clicked, this, &DraftSheet::discard);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_context)
            run(updateDraft(m_context->api(), m_edit));
    });
    connect(m_send, &QPushButton::clicked, this, [this] {
        if (m_context)
            run(sendDraft(m_context->api(), m_edit));
    });
    updateButtons();
    load();
}

QCoro::Task<> DraftSheet::load()
{
    const QPointer<DraftSheet> self(this);
    auto loading = loadDraft(m_context->api(), m_edit.id);
    std::optional<DraftEdit::Loaded> loaded = co_await std::move(loading);
    if (!self)
        co_return;
    if (!loaded) {
        self->m_failure->setText(QStringLiteral("Der Entwurf konnte nicht geladen werden. Schließe das Fenster und "
                                                "versuche es erneut."));
        self->m_failure->show();
        co_return;
    }
    self->m_edit.loaded = std::move(loaded);
    self->m_subject->setText(self->m_edit.loaded->subject);
    self->m_text->setPlainText(self->m_edit.loaded->body);
    self->m_recipient->setText(self->m_edit.loaded->recipient);
    self->updateButtons();
}

void DraftSheet::updateButtons()
{
    const bool ready = loaded() && !m_writing;
    for (QPushButton *button : {m_discard, m_save, m_send})
        button->setEnabled(ready);
}

void DraftSheet::readFields()
{
    m_edit.subject = m_subject->text();
    m_edit.text = m_text->toPlainText();
}

void DraftSheet::discard()
{
    if (!UI::Alerts::confirmDestructive(QStringLiteral("Entwurf verwerfen?"), QString(), QStringLiteral("Verwerfen")))
        return;
    if (m_context)
        run(discardDraft(m_context->api(), m_edit.id));
}

QCoro::Task<> DraftSheet::run(QCoro::Task<> write)
{
    const QPointer<DraftSheet> self(this);
    const QPointer<UI::ScreenContext> context = m_context;
    m_writing = true;
    updateButtons();
    std::exception_ptr failure;
    {
        // What the write changed is announced before the sheet closes.
        const UI::ScreenContext::ChangeHold hold(context);
        try {
            co_await std::move(write);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (self) {
        self->m_writing = false;
        self->updateButtons();
    }
    if (failure) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
        co_return;
    }
    if (self)
        self->accept();
}

QDialog *openDraftSheet(UI::ScreenContext &context, qint64 id, QWidget *parent)
{
    return presentSheet(new DraftSheet(context, id, parent));
}

} // namespace Keldora
