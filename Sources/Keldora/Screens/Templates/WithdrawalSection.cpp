#include "WithdrawalSection.h"

#include "UI/ScreenContext.h"
#include "Sheets/SheetForm.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Templates/TemplatesSaveWithdrawal.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora::Templates {

WithdrawalSection::WithdrawalSection(UI::ScreenContext &model, bool enabled, const QString &policy, QWidget *parent)
    : UI::Card(QStringLiteral("Online-Widerruf für Verträge"), parent)
    , m_model(&model)
    , m_enabled(new QCheckBox(QStringLiteral("Widerrufsformular anbieten"), this))
    , m_policy(multiLineField(3, 10, this))
{
    QLabel *explanation = UI::captionLabel(
        QStringLiteral("Online abgeschlossene Verträge müssen nach EU-Recht 14 Tage lang widerrufbar sein — außer der "
                       "Kunde verzichtet beim Unterschreiben darauf."),
        this);
    explanation->setWordWrap(true);
    body()->addWidget(explanation);
    m_enabled->setToolTip(QStringLiteral("Zeigt auf Vertrags- und Buchungsseiten den Button „Vertrag widerrufen“"));
    body()->addWidget(m_enabled);
    m_policy->setPlaceholderText(QStringLiteral("Widerrufsbelehrung"));
    m_policy->setAccessibleName(QStringLiteral("Widerrufsbelehrung"));
    body()->addWidget(m_policy);
    m_save = new QPushButton(QStringLiteral("Speichern"), this);
    m_save->setAutoDefault(false);
    body()->addWidget(m_save, 0, Qt::AlignLeft);
    showStored(enabled, policy);
    connect(m_enabled, &QCheckBox::toggled, this, [this] { m_edited = true; });
    connect(m_policy, &QPlainTextEdit::textChanged, this, [this] { m_edited = true; });
    connect(m_save, &QPushButton::clicked, this, &WithdrawalSection::save);
}

void WithdrawalSection::showStored(bool enabled, const QString &policy)
{
    if (m_edited)
        return;
    m_enabled->setChecked(enabled);
    m_policy->setPlainText(policy);
    m_edited = false;
}

void WithdrawalSection::save()
{
    if (!m_model)
        return;
    namespace Operation = ::Operations::TemplatesSaveWithdrawal;
    Operation::InputBody::JsonPayload payload{.enabled = m_enabled->isChecked(), .policy = m_policy->toPlainText()};
    const QPointer<UI::ScreenContext> model = m_model;
    const QPointer<WithdrawalSection> self(this);
    UI::perform(*m_model, m_save, [model, payload, self]() -> QCoro::Task<> {
        auto saving = model->api().templatesSaveWithdrawal(Operation::InputBody{payload});
        const auto output = co_await std::move(saving);
        output.ok();
        if (self)
            self->m_edited = false;
    });
}

} // namespace Keldora::Templates
