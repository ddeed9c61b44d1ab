#include "DeleteAccountSheet.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/AccountRules.h"
#include "Settings/SettingsForm.h"
#include "Sheets/SheetForm.h"
#include "UI/Alerts.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/Perform.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/FailureText.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Keldora {

DeleteAccountSheet::DeleteAccountSheet(SessionContext &model, bool isOwner, const QString &companyName, QWidget *parent)
    : QDialog(parent)
    , m_model(&model)
    , m_isOwner(isOwner)
    , m_reason(multiLineField(3, 6, this))
    , m_confirm(new QLineEdit(this))
    , m_submit(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Konto löschen"));
    setFixedSize(520, isOwner ? 520 : 420);
    auto *layout = new QVBoxLayout(this);
    QLabel *intro = UI::PageParts::secondary(
        QStringLiteral("Dein Zugang wird sofort gesperrt und alle Geräte werden abgemeldet. Deine Daten löschen wir "
                       "endgültig, sobald gesetzliche Aufbewahrungsfristen – etwa für Rechnungen nach GoBD – dem nicht "
                       "mehr entgegenstehen. Exportiere vorher deine Daten, wenn du sie behalten möchtest."),
        this);
    layout->addWidget(intro);
    if (isOwner) {
        m_scopes = new QButtonGroup(this);
        layout->addWidget(new QLabel(QStringLiteral("Löschen"), this));
        auto *workspace =
            new QRadioButton(QStringLiteral("Gesamten Workspace „") + companyName + QStringLiteral("“"), this);
        workspace->setProperty("scope", QStringLiteral("workspace"));
        workspace->setChecked(true);
        auto *user = new QRadioButton(QStringLiteral("Nur mein Konto"), this);
        user->setProperty("scope", QStringLiteral("user"));
        m_scopes->addButton(workspace);
        m_scopes->addButton(user);
        layout->addWidget(workspace);
        layout->addWidget(user);
        m_footer = UI::PageParts::caption({}, this);
        m_footer->setWordWrap(true);
        layout->addWidget(m_footer);
        connect(m_scopes, &QButtonGroup::buttonClicked, this, [this] { showState(); });
    }
    layout->addWidget(UI::PageParts::medium(QStringLiteral("Grund (optional)"), this));
    m_reason->setPlaceholderText(QStringLiteral("Was hat dir gefehlt?"));
    layout->addWidget(m_reason);
    m_confirm->setPlaceholderText(QStringLiteral("Zur Bestätigung „LÖSCHEN“ eingeben"));
    layout->addWidget(m_confirm);
    layout->addStretch(1);
    layout->addWidget(UI::divider(this));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 14, 14, 14);
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addWidget(m_submit);
    layout->addLayout(buttons);
    connect(m_confirm, &QLineEdit::textChanged, this, [this] { showState(); });
    markDestructive(m_submit);
    connect(m_submit, &QPushButton::clicked, this, &DeleteAccountSheet::submit);
    showState();
}

QString DeleteAccountSheet::scope() const
{
    const QAbstractButton *picked = m_scopes ? m_scopes->checkedButton() : nullptr;
    return effectiveScope(picked ? picked->property("scope").toString() : QString(), m_isOwner);
}

void DeleteAccountSheet::showState()
{
    const bool workspace = scope() == u"workspace";
    if (m_footer) {
        m_footer->setText(workspace ? QStringLiteral("Inklusive aller Kontakte, Projekte, Belege und Teammitglieder.")
                                    : QStringLiteral("Nur möglich, wenn es eine weitere Inhaberin bzw. einen weiteren "
                                                     "Inhaber gibt."));
    }
    const bool sending = UI::Trigger(m_submit).runsNow();
    m_submit->setText(
        (sending ? QStringLiteral("… ") : QString())
        + (workspace ? QStringLiteral("Workspace-Löschung beantragen") : QStringLiteral("Kontolöschung beantragen")));
    m_submit->setEnabled(!sending && isDeletionConfirmed(m_confirm->text()));
}

void DeleteAccountSheet::submit()
{
    if (!isDeletionConfirmed(m_confirm->text()) || UI::Trigger(m_submit).running())
        return;
    send();
}

QCoro::Task<> DeleteAccountSheet::send()
{
    const QPointer<DeleteAccountSheet> self(this);
    const QPointer<SessionContext> model = m_model;
    const KeldoraAPI::JSONValue body = deletionBody(scope(), m_reason->toPlainText(), m_confirm->text());
    std::optional<UI::RunningWrite> claim(std::in_place, m_submit);
    showState();
    std::exception_ptr failure;
    try {
        auto request = model->auth()->rpcRaw(QStringLiteral("account.requestDeletion"), body, model->apiBase());
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
        claim.reset();
        if (self)
            showState();
        co_return;
    }
    claim.reset();
    if (self)
        close();
    UI::Alerts::show({},
                     QStringLiteral("Dein Löschantrag ist eingegangen. Der Zugang ist gesperrt – du erhältst eine "
                                    "Bestätigung per E-Mail."));
    if (model)
        co_await model->signOut();
}

QDialog *openDeleteAccountSheet(SessionContext &model, bool isOwner, const QString &companyName, QWidget *parent)
{
    return presentSheet(new DeleteAccountSheet(model, isOwner, companyName, parent));
}

} // namespace Keldora
