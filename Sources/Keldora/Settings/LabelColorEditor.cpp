/*
 * Holds one stage or category as a draft, lets a sheet edit it and writes it to the server. Each
 * input changes only the sheet's own draft and, for the name, whether saving is allowed. The save
 * action passes a copy of that draft to a coroutine, which chooses between create and rename and
 * then loads the metadata again. Because the coroutine works on its copy, typing after the click
 * does not change what is sent.
 */
#include "LabelColorEditor.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/CatalogueRules.h"
#include "Settings/ServiceRules.h"
#include "UI/Color.h"
#include "UI/WaitingColorDialog.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Categories.h"
#include "KeldoraAPI/Operations/Stages.h"

#include "KeldoraAPI/Runtime/CodingBasics.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace Keldora {

namespace {

template <class Kind>
Kind wireKind(const std::optional<QString> &kind)
{
    // The create and rename payloads each have their own kind enum, hence the template. A text
    // that matches no value of that enum is sent as "offen".
    return KeldoraAPI::fromRawValue<Kind>(savedStageKind(kind)).value_or(Kind::offen);
}

} // namespace

// The task outlives the sheet: it holds its own copy of the record.
static QCoro::Task<> saveRecordThenReload(QPointer<SessionContext> model, LabelColorDraft draft)
{
    // The pointer is empty once the session context is deleted; then nothing is sent.
    if (!model)
        co_return;
    // As a local of the coroutine, the hold lasts across the wait below, until both the save and
    // the metadata read have ended or one has thrown.
    const UI::ScreenContext::ChangeHold hold(model);
    auto saving = saveLabelColor(*model, std::move(draft));
    co_await std::move(saving);
}

bool LabelColorDraft::canSave() const
{
    return !withoutBlanksAtEnds(label).isEmpty();
}

QCoro::Task<> saveLabelColor(SessionContext &model, LabelColorDraft draft)
{
    // Trimmed the same way as in canSave(), so a name that was allowed cannot arrive here empty: "
    // Foto " is sent as "Foto".
    const QString label = withoutBlanksAtEnds(draft.label);
    const QString color = UI::Color::hex(draft.color);
    Client &api = model.api();
    // The id decides between rename and create, isStage between the two record types. A stage with
    // id 7 is renamed, one without an id is created, and the last two branches do the same for
    // categories.
    if (draft.isStage && draft.id) {
        Operations::StagesRename::Input input;
        input.body.payload = {*draft.id, label, color,
                              wireKind<Operations::StagesRename::InputBody::JsonPayload::KindPayload>(draft.kind)};
        auto sending = api.stagesRename(std::move(input));
        const auto output = co_await std::move(sending);
        output.ok();
    } else if (draft.isStage) {
        Operations::StagesCreate::Input input;
        input.body.payload = {label, color,
                              wireKind<Operations::StagesCreate::InputBody::JsonPayload::KindPayload>(draft.kind)};
        auto sending = api.stagesCreate(std::move(input));
        const auto output = co_await std::move(sending);
        output.ok();
    } else if (draft.id) {
        Operations::CategoriesRename::Input input;
        input.body.payload = {*draft.id, label, color};
        auto sending = api.categoriesRename(std::move(input));
        const auto output = co_await std::move(sending);
        output.ok();
    } else {
        Operations::CategoriesCreate::Input input;
        input.body.payload = {label, color};
        auto sending = api.categoriesCreate(std::move(input));
        const auto output = co_await std::move(sending);
        output.ok();
    }
    // An exception from the chosen call skips this read, so the metadata is loaded again only
    // after an accepted record.
    auto reading = model.loadMeta();
    co_await std::move(reading);
}

// The title reads the draft before it is moved into m_draft, because the base class is initialised
// first. m_name takes its text from m_draft, so m_draft must stay declared before it.
LabelColorEditor::LabelColorEditor(SessionContext &model, LabelColorDraft draft, QWidget *parent)
    : SheetForm(draft.isStage ? (draft.id ? QStringLiteral("Phase bearbeiten") : QStringLiteral("Neue Phase"))
                              : (draft.id ? QStringLiteral("Kategorie bearbeiten") : QStringLiteral("Neue Kategorie")),
                QStringLiteral("Sichern"), 420, parent)
    , m_model(&model)
    , m_draft(std::move(draft))
    , m_name(new QLineEdit(m_draft.label, this))
    , m_colorButton(new QPushButton(this))
{
    form()->addRow(QStringLiteral("Name"), m_name);
    form()->addRow(QStringLiteral("Farbe"), m_colorButton);
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<QColor> picked = UI::chosenColor(this, m_draft.color, QStringLiteral("Farbe")))
            setColor(*picked);
    });
    if (m_draft.isStage) {
        m_kind = new QComboBox(this);
        m_kind->setToolTip(QStringLiteral("Status-Kategorie (für Dashboard/Auswertungen)"));
        // Without metadata the picker stays empty, and the draft keeps the kind it came with.
        const auto &meta = model.meta();
        if (meta && meta->stageKinds) {
            for (const auto &entry : *meta->stageKinds)
                m_kind->addItem(entry.label, entry.value);
        }
        // findData gives -1 for a kind that is not listed; the picker then shows no choice, while
        // the draft still holds its kind.
        m_kind->setCurrentIndex(m_kind->findData(m_draft.kind.value_or(QStringLiteral("offen"))));
        // activated comes only from a user's choice, so filling the picker never writes to the
        // draft.
        connect(m_kind, &QComboBox::activated, this, [this] { m_draft.kind = m_kind->currentData().toString(); });
        form()->addRow(QStringLiteral("Status"), m_kind);
    }
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_draft.label = text;
        setCanSave(m_draft.canSave());
    });
    setSaveAction([this] { return saveRecordThenReload(m_model, m_draft); });
    showColor();
    setCanSave(m_draft.canSave());
}

void LabelColorEditor::setColor(const QColor &color)
{
    m_draft.color = color;
    showColor();
}

void LabelColorEditor::showColor()
{
    m_colorButton->setText(UI::Color::hex(m_draft.color));
    QPixmap swatch(14, 14);
    swatch.fill(m_draft.color);
    m_colorButton->setIcon(QIcon(swatch));
}

QDialog *openLabelColorEditor(SessionContext &model, LabelColorDraft draft, QWidget *parent)
{
    return presentSheet(new LabelColorEditor(model, std::move(draft), parent));
}

} // namespace Keldora
