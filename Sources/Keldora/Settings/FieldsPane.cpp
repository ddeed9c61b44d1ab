#include "FieldsPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/SettingsActions.h"
#include "Settings/CatalogueRules.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "UI/KeptRoom.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/PlainText.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/CustomFields.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include "KeldoraAPI/Runtime/CodingBasics.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Field = Components::Schemas::FieldDefinition;
using Settings = Components::Schemas::Settings;

// The creation of a field, one at a time: named, so that a pane shown again knows of one still running.
UI::Trigger creation()
{
    return UI::Trigger(QStringLiteral("customFields.create"));
}

void remove(SessionContext &model, const Field &field)
{
    confirmThenPerform(model, QStringLiteral("field:%1").arg(field.id),
                       QStringLiteral("Feld „") + field.label + QStringLiteral("“ löschen?"), QStringLiteral("Löschen"),
                       [id = field.id](Client &api) {
                           Operations::CustomFieldsDelete::Input input;
                           input.body.payload.id = id;
                           return api.customFieldsDelete(std::move(input));
                       });
}

QWidget *fieldRow(SessionContext &model, const Field &field, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    QLabel *caption = nullptr;
    line->addWidget(
        twoLines(field.label, fieldCaption(KeldoraAPI::rawValue(field._type), field.key), row, nullptr, &caption));
    caption->setToolTip(
        UI::plainToolTip(QStringLiteral("Platzhalter {{") + field.key + QStringLiteral("}} für Vorlagen")));
    line->addStretch(1);
    QToolButton *trash = UI::PageParts::symbolButton(QStringLiteral("trash"), QStringLiteral("Feld löschen"), row);
    QObject::connect(trash, &QToolButton::clicked, row, [&model, field] { remove(model, field); });
    line->addWidget(trash);
    return row;
}

// A section of the fields of `fieldsOf(settings)`, a row for each kept by field id.
void addFieldSection(SettingsForm &form, UI::ValueParts<Settings> &parts, SessionContext &model, const QString &title,
                     QList<Field> (*fieldsOf)(const Settings &settings))
{
    QVBoxLayout *rows = form.addSection(title);
    rows->addWidget(parts.shownWhile([fieldsOf](const Settings &settings) { return fieldsOf(settings).isEmpty(); },
                                     UI::PageParts::secondary(QStringLiteral("Keine Felder"), &form)));
    UI::RowColumn *fields = parts.rows(
        fieldsOf, [](const Field &field) { return field.id; },
        [&model](const Field &field, QWidget *row) { return fieldRow(model, field, row); }, &form);
    fields->setSpacing(rows->spacing());
    rows->addWidget(
        parts.shownWhile([fieldsOf](const Settings &settings) { return !fieldsOf(settings).isEmpty(); }, fields));
}

} // namespace

bool NewFieldForm::canCreate() const
{
    return !UI::trimmedSpacesAndTabs(label).isEmpty();
}

FieldsPane::FieldsPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    m_loader = fillWithSettings(*this, model, [this](SettingsForm &form, UI::ValueParts<Settings> &parts) {
        addFieldSection(form, parts, m_model, QStringLiteral("Projekte"),
                        [](const Settings &settings) { return settings.customFields.project; });
        addFieldSection(form, parts, m_model, QStringLiteral("Kontakte"),
                        [](const Settings &settings) { return settings.customFields.contact; });
        form.addSection(QStringLiteral("Neues Feld"))->addWidget(formSection(&form));
    });
}

void FieldsPane::setNewField(NewFieldForm form)
{
    m_form = std::move(form);
    Q_EMIT formChanged();
}

QWidget *FieldsPane::formSection(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *rows = new QFormLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *entity = new QComboBox(box);
    entity->addItem(QStringLiteral("Projekte"), QStringLiteral("project"));
    entity->addItem(QStringLiteral("Kontakte"), QStringLiteral("contact"));
    auto *label = new QLineEdit(box);
    auto *type = new QComboBox(box);
    for (const FieldKind &kind : fieldKinds())
        type->addItem(kind.label, kind.value);
    auto *options = new QLineEdit(box);
    auto *create = new QPushButton(QStringLiteral("Anlegen"), box);
    create->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    rows->addRow(QStringLiteral("Für"), entity);
    rows->addRow(QStringLiteral("Bezeichnung"), label);
    rows->addRow(QStringLiteral("Typ"), type);
    rows->addRow(QStringLiteral("Optionen (mit Komma getrennt)"), options);
    rows->addRow(create);

    // The controls show the form, which outlives them when the pane is shown again.
    const auto show = [this, entity, label, type, options, create, rows] {
        entity->setCurrentIndex(entity->findData(m_form.entity));
        if (label->text() != m_form.label)
            label->setText(m_form.label);
        type->setCurrentIndex(type->findData(m_form.type));
        if (options->text() != m_form.options)
            options->setText(m_form.options);
        UI::showRowKeepingRoom(*rows, *options, m_form.type == u"select");
        create->setEnabled(m_form.canCreate() && !creation().running());
    };
    show();
    connect(this, &FieldsPane::formChanged, box, show);
    connect(entity, &QComboBox::activated, box, [this, entity] {
        m_form.entity = entity->currentData().toString();
        Q_EMIT formChanged();
    });
    connect(label, &QLineEdit::textEdited, box, [this](const QString &text) {
        m_form.label = text;
        Q_EMIT formChanged();
    });
    connect(type, &QComboBox::activated, box, [this, type] {
        m_form.type = type->currentData().toString();
        Q_EMIT formChanged();
    });
    connect(options, &QLineEdit::textEdited, box, [this](const QString &text) {
        m_form.options = text;
        Q_EMIT formChanged();
    });
    connect(create, &QPushButton::clicked, this, &FieldsPane::create);
    return box;
}

void FieldsPane::create()
{
    const UI::Trigger trigger = creation();
    if (!m_form.canCreate() || trigger.running())
        return;
    using Payload = Operations::CustomFieldsCreate::InputBody::JsonPayload;
    Operations::CustomFieldsCreate::Input input;
    input.body.payload.entity =
        KeldoraAPI::fromRawValue<Payload::EntityPayload>(m_form.entity).value_or(Payload::EntityPayload::project);
    input.body.payload.label = UI::trimmedSpacesAndTabs(m_form.label);
    input.body.payload._type =
        KeldoraAPI::fromRawValue<Payload::_TypePayload>(m_form.type).value_or(Payload::_TypePayload::text);
    input.body.payload.options = fieldOptions(m_form.type, m_form.options);
    const QPointer<FieldsPane> self(this);
    UI::perform(
        m_model, trigger,
        [&api = m_model.api(), input, self]() -> QCoro::Task<> {
            auto sending = api.customFieldsCreate(input);
            (co_await std::move(sending)).ok();
            if (self) {
                self->m_form.label.clear();
                self->m_form.options.clear();
            }
        },
        [self] {
            if (self)
                Q_EMIT self->formChanged();
        });
    Q_EMIT formChanged();
}

} // namespace Keldora
