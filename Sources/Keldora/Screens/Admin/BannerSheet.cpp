#include "BannerSheet.h"

#include "Screens/Admin/AdminCalls.h"
#include "Sheets/SheetSave.h"
#include "UI/RichTextField.h"

#include <QComboBox>
#include <QFormLayout>

namespace Keldora {

BannerSheet::BannerSheet(UI::ScreenContext &context, BannerDraft draft, QWidget *parent)
    : SheetForm(draft.title(), QStringLiteral("Sichern"), 480, parent)
    , m_context(&context)
    , m_draft(std::move(draft))
    , m_text(new UI::RichTextField(this))
    , m_variant(new QComboBox(this))
{
    m_text->setPlaceholder(QStringLiteral("Nachricht an die Workspaces"));
    m_text->setMinHeight(110);
    m_text->setHtml(m_draft.html);
    form()->addRow(m_text);
    m_variant->setAccessibleName(QStringLiteral("Darstellung"));
    for (const BannerRules::Option &option : BannerRules::variants())
        m_variant->addItem(option.label, option.value);
    // A look that is none of the options stays as it is until one is picked.
    m_variant->setCurrentIndex(m_variant->findData(m_draft.variant));
    form()->addRow(QStringLiteral("Darstellung"), m_variant);
    connect(m_text, &UI::RichTextField::htmlChanged, this, &BannerSheet::readFields);
    connect(m_variant, &QComboBox::activated, this, &BannerSheet::readFields);
    setSaveAction([this] { return saveThenReload(m_context, &AdminCalls::saveBanner, m_draft); });
    setCanSave(m_draft.canSave());
}

void BannerSheet::readFields()
{
    m_draft.html = m_text->html();
    if (m_variant->currentIndex() >= 0)
        m_draft.variant = m_variant->currentData().toString();
    setCanSave(m_draft.canSave());
}

QDialog *openBannerSheet(UI::ScreenContext &context, BannerDraft draft, QWidget *parent)
{
    return presentSheet(new BannerSheet(context, std::move(draft), parent));
}

} // namespace Keldora
