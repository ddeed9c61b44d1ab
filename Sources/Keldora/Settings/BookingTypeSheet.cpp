#include "BookingTypeSheet.h"

#include "UI/ScreenContext.h"
#include "Sheets/SheetSave.h"
#include "Settings/BookingFieldsEditor.h"
#include "UI/Color.h"
#include "UI/PageParts.h"
#include "UI/WaitingColorDialog.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/BookingTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Keldora {

QCoro::Task<> sendBookingType(Client &api, BookingTypeDraft draft)
{
    Operations::BookingTypesSave::Input input;
    input.body.payload = draft.body();
    auto saving = api.bookingTypesSave(std::move(input));
    const auto output = co_await std::move(saving);
    output.ok();
}

BookingTypeSheet::BookingTypeSheet(UI::ScreenContext &model, BookingTypeDraft draft, QWidget *parent)
    : SheetForm(draft.id ? QStringLiteral("Terminart") : QStringLiteral("Neue Terminart"), QStringLiteral("Sichern"),
                480, parent)
    , m_model(&model)
    , m_draft(std::move(draft))
{
    if (!m_draft.color.isValid())
        m_draft.color = UI::Color::keldora(palette());
    addText(QStringLiteral("Name"), &BookingTypeDraft::name);
    addText(QStringLiteral("Link-Name"), &BookingTypeDraft::slug, QStringLiteral("automatisch"));
    QPlainTextEdit *description = multiLineField(2, 4, this);
    description->setPlainText(m_draft.description);
    connect(description, &QPlainTextEdit::textChanged, this,
            [this, description] { m_draft.description = description->toPlainText(); });
    form()->addRow(QStringLiteral("Beschreibung"), description);
    addText(QStringLiteral("Dauer (Min.)"), &BookingTypeDraft::duration);
    addText(QStringLiteral("Puffer davor (Min.)"), &BookingTypeDraft::before);
    addText(QStringLiteral("Puffer danach (Min.)"), &BookingTypeDraft::after);

    m_conferencing = new QComboBox(this);
    m_conferencing->addItem(QStringLiteral("Kein Video-Call"), QStringLiteral("none"));
    m_conferencing->addItem(QStringLiteral("Zoom"), QStringLiteral("zoom"));
    m_conferencing->addItem(QStringLiteral("Google Meet"), QStringLiteral("meet"));
    m_conferencing->addItem(QStringLiteral("Microsoft Teams"), QStringLiteral("teams"));
    m_conferencing->setCurrentIndex(m_conferencing->findData(m_draft.conferencing));
    connect(m_conferencing, &QComboBox::activated, this, [this] {
        m_draft.conferencing = m_conferencing->currentData().toString();
        showPlaceRows();
    });
    form()->addRow(QStringLiteral("Video-Call"), m_conferencing);
    m_location = addText(QStringLiteral("Ort"), &BookingTypeDraft::location);
    m_meetingUrl = addText(QStringLiteral("Meeting-Link"), &BookingTypeDraft::meetingUrl,
                           QStringLiteral("Standard: persönlicher Raum"));

    auto *color = new QPushButton(this);
    color->setAccessibleName(QStringLiteral("Farbe"));
    const auto showColor = [this, color] {
        color->setText(UI::Color::hex(m_draft.color));
        QPixmap swatch(14, 14);
        swatch.fill(m_draft.color);
        color->setIcon(QIcon(swatch));
    };
    connect(color, &QPushButton::clicked, this, [this, showColor] {
        const std::optional<QColor> picked = UI::chosenColor(this, m_draft.color, QStringLiteral("Farbe"));
        if (picked) {
            m_draft.color = *picked;
            showColor();
        }
    });
    showColor();
    form()->addRow(QStringLiteral("Farbe"), color);
    auto *createsProject = new QCheckBox(QStringLiteral("Bei Buchung Projekt anlegen"), this);
    createsProject->setChecked(m_draft.createsProject);
    connect(createsProject, &QCheckBox::toggled, this, [this](bool on) { m_draft.createsProject = on; });
    form()->addRow(QString(), createsProject);

    form()->addRow(UI::PageParts::medium(QStringLiteral("Zusatzfelder (Buchungsfragen)"), this));
    m_fieldsEditor = new BookingFieldsEditor(m_draft.fields, this);
    connect(m_fieldsEditor, &BookingFieldsEditor::rowsChanged, this, [this] { fitHeight(); });
    form()->addRow(m_fieldsEditor);

    setSaveAction(
        [this] { return saveThenReload(QPointer<UI::ScreenContext>(m_model.data()), &sendBookingType, m_draft); });
    setCanSave(m_draft.canSave());
    showPlaceRows();
}

QLineEdit *BookingTypeSheet::addText(const QString &label, QString BookingTypeDraft::*member,
                                     const QString &placeholder)
{
    auto *field = new QLineEdit(m_draft.*member, this);
    field->setObjectName(label);
    field->setPlaceholderText(placeholder);
    connect(field, &QLineEdit::textChanged, this, [this, member](const QString &text) {
        m_draft.*member = text;
        setCanSave(m_draft.canSave());
    });
    form()->addRow(label, field);
    return field;
}

QLineEdit *BookingTypeSheet::field(const QString &label) const
{
    return findChild<QLineEdit *>(label);
}

void BookingTypeSheet::showPlaceRows()
{
    form()->setRowVisible(m_location, m_draft.conferencing == u"none");
    form()->setRowVisible(m_meetingUrl, m_draft.conferencing == u"zoom");
    fitHeight();
}

QDialog *openBookingTypeSheet(UI::ScreenContext &model, BookingTypeDraft draft, QWidget *parent)
{
    return presentSheet(new BookingTypeSheet(model, std::move(draft), parent));
}

} // namespace Keldora
