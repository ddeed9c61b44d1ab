#include "IntegrationsPane.h"

#include "UI/SmallViews.h"
#include "ApplicationModel/SessionContext.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "UI/PageParts.h"
#include "UI/RemoteIcon.h"
#include "UI/RemoteIconCache.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Integrations.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace Keldora {

namespace {

bool blank(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

QWidget *providerRow(SessionContext &model, UI::RemoteIconCache *icons, const IntegrationProvider &provider,
                     QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    line->setSpacing(12);
    line->setAlignment(Qt::AlignTop);
    if (provider.icon) {
        auto *icon = new UI::RemoteIcon(icons, *provider.icon, 24, 96, row);
        icon->setContentsMargins(0, 2, 0, 0);
        // A logo the server does not have leaves no empty box in the row.
        QObject::connect(icon, &UI::RemoteIcon::loaded, icon, [icon] { icon->setVisible(icon->image().has_value()); });
        line->addWidget(icon, 0, Qt::AlignTop);
    }
    QLabel *descriptionLabel = nullptr;
    QWidget *texts = twoLines(provider.name, provider.description, row, nullptr, &descriptionLabel);
    descriptionLabel->setToolTip(UI::plainToolTip(provider.description));
    descriptionLabel->setWordWrap(true);
    line->addWidget(texts, 1);
    if (provider.auth == u"oauth") {
        QLabel *later = UI::PageParts::secondary(QStringLiteral("folgt"), row);
        later->setToolTip(QStringLiteral("Diese Anbindung folgt in Kürze"));
        line->addWidget(later);
        return row;
    }
    auto *open = new QPushButton(provider.enabled && provider.configured ? QStringLiteral("Aktiv · Bearbeiten")
                                                                         : QStringLiteral("Einrichten"),
                                 row);
    open->setAccessibleName(provider.name + QStringLiteral(" einrichten"));
    QObject::connect(open, &QPushButton::clicked, row,
                     [&model, provider, row] { openIntegrationSheet(model, provider, row->window()); });
    line->addWidget(open);
    return row;
}

// A section for each category of the providers listed, each with its providers' rows.
QWidget *providerSections(SessionContext &model, UI::RemoteIconCache *icons, const QList<IntegrationProvider> &listed,
                          QWidget *parent)
{
    auto *sections = new SettingsForm(parent);
    sections->layout()->setContentsMargins(0, 0, 0, 0);
    std::set<QString> categories;
    for (const IntegrationProvider &provider : listed)
        categories.insert(provider.category);
    for (const QString &category : categories) {
        QVBoxLayout *section = sections->addSection(category);
        for (const IntegrationProvider &provider : listed) {
            if (provider.category == category)
                section->addWidget(providerRow(model, icons, provider, sections));
        }
    }
    return sections;
}

QCoro::Task<> saveThenReload(QPointer<SessionContext> model, Operations::IntegrationsSave::Input input)
{
    if (!model)
        co_return;
    const UI::ScreenContext::ChangeHold hold(model);
    auto saving = model->api().integrationsSave(std::move(input));
    const auto output = co_await std::move(saving);
    output.ok();
}

} // namespace

IntegrationsPane::IntegrationsPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
{
    auto *icons = new UI::RemoteIconCache(model.network(), UI::RemoteIconCache::defaultFolder(), {}, this);
    m_loader = fillWithSettings(
        *this, model, [&model, icons](SettingsForm &form, UI::ValueParts<Components::Schemas::Settings> &parts) {
            // The providers' sections are built anew only when a provider changed.
            auto *providers = parts.rebuilt(
                [](const Components::Schemas::Settings &settings) { return settings.integrations.providers; },
                [&model, icons](const QList<IntegrationProvider> &listed, QWidget *parent) {
                    return providerSections(model, icons, listed, parent);
                },
                &form);
            form.addPart(providers);
        });
}

QMap<QString, QString> IntegrationSheet::sentFields(const QMap<QString, QString> &typed)
{
    QMap<QString, QString> sent;
    for (auto entry = typed.cbegin(); entry != typed.cend(); ++entry) {
        if (!blank(entry.value()))
            sent.insert(entry.key(), entry.value());
    }
    return sent;
}

IntegrationSheet::IntegrationSheet(SessionContext &model, IntegrationProvider provider, QWidget *parent)
    : SheetForm(provider.name, QStringLiteral("Sichern"), 480, parent)
    , m_enabled(new QCheckBox(QStringLiteral("Aktiv"), this))
{
    m_enabled->setChecked(provider.enabled);
    form()->addRow(m_enabled);
    for (const auto &field : provider.fields) {
        auto *input = new QLineEdit(this);
        input->setEchoMode(QLineEdit::Password);
        input->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
        input->setPlaceholderText(field.isSet ? QStringLiteral("•••••• (hinterlegt)")
                                              : field.placeholder.value_or(QString()));
        input->setAccessibleName(field.label);
        form()->addRow(UI::PageParts::plainText(field.label, this), input);
        m_fields.insert(field.key, input);
    }
    QLabel *note = UI::PageParts::caption(
        QStringLiteral("Hinterlegte Werte werden nie angezeigt; leere Felder bleiben unverändert."), this);
    note->setWordWrap(true);
    form()->addRow(note);
    const QPointer<SessionContext> owner(&model);
    const QString id = provider.id;
    setSaveAction([this, owner, id] {
        QMap<QString, QString> typed;
        for (auto entry = m_fields.cbegin(); entry != m_fields.cend(); ++entry)
            typed.insert(entry.key(), entry.value()->text());
        Operations::IntegrationsSave::Input input;
        input.body.payload.provider = id;
        input.body.payload.enabled = m_enabled->isChecked();
        input.body.payload.fields =
            Operations::IntegrationsSave::InputBody::JsonPayload::FieldsPayload{sentFields(typed)};
        return saveThenReload(owner, std::move(input));
    });
    setCanSave(true);
}

QDialog *openIntegrationSheet(SessionContext &model, const IntegrationProvider &provider, QWidget *parent)
{
    return presentSheet(new IntegrationSheet(model, provider, parent));
}

} // namespace Keldora
