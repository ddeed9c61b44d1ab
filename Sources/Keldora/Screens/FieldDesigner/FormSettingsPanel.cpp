#include "Screens/FieldDesigner/FormSettingsPanel.h"

#include "Screens/FieldDesigner/DesignerHosts.h"
#include "Screens/FieldDesigner/DesignerRows.h"
#include "Screens/FieldDesigner/EmbedCodes.h"
#include "Screens/FieldDesigner/EmbedSnippet.h"
#include "Screens/FieldDesigner/InspectorRules.h"
#include "Sheets/SheetForm.h"
#include "UI/Desktop.h"
#include "UI/SmallViews.h"
#include "UI/PageParts.h"
#include "UI/RichTextField.h"
#include "UI/WaitingColorDialog.h"

#include "KeldoraKit/WebAddress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora::FieldDesigner {

namespace {

using namespace UI::PageParts;

const QList<std::pair<QString, QString>> submitIcons{
    {QStringLiteral("none"), QStringLiteral("Kein Icon")},
    {QStringLiteral("arrow-right"), QStringLiteral("Pfeil →")},
    {QStringLiteral("send"), QStringLiteral("Senden ✈")},
    {QStringLiteral("check"), QStringLiteral("Haken ✓")},
    {QStringLiteral("sparkles"), QStringLiteral("Sterne")},
    {QStringLiteral("mail"), QStringLiteral("Brief")},
    {QStringLiteral("calendar-check"), QStringLiteral("Kalender")},
    {QStringLiteral("heart"), QStringLiteral("Herz")},
};

using FormText = QString FormDraft::*;

QLineEdit *formLine(FormDesignerModel &model, FormText member, const QString &placeholder)
{
    QLineEdit *field = textField(model.form().*member, placeholder, nullptr);
    QObject::connect(field, &QLineEdit::textEdited, field, [owner = QPointer(&model), member](const QString &text) {
        if (owner)
            owner->editForm([&](FormDraft &form) { form.*member = text; });
    });
    return field;
}

QPlainTextEdit *formLines(FormDesignerModel &model, FormText member, int minLines, int maxLines)
{
    QPlainTextEdit *field = multiLineField(minLines, maxLines, nullptr);
    field->setPlainText(model.form().*member);
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [owner = QPointer(&model), member, field] {
        if (owner)
            owner->editForm([&](FormDraft &form) { form.*member = field->toPlainText(); });
    });
    return field;
}

UI::RichTextField *formRichText(FormDesignerModel &model, FormText member, const QString &placeholder)
{
    auto *editor = new UI::RichTextField;
    editor->setPlaceholder(placeholder);
    editor->setMinHeight(70);
    editor->setHtml(model.form().*member);
    QObject::connect(editor, &UI::RichTextField::htmlChanged, editor,
                     [owner = QPointer(&model), member](const QString &html) {
                         if (owner)
                             owner->editForm([&](FormDraft &form) { form.*member = html; });
                     });
    return editor;
}

// A check box whose text wraps, so that a long label never widens the pane; a click on the text
// toggles it too.
class WrappingToggle : public QWidget {
public:
    WrappingToggle(const QString &text, const QString &hint, QWidget *parent)
        : QWidget(parent)
        , m_box(new QCheckBox(this))
    {
        m_box->setAccessibleName(text);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_box, 0, Qt::AlignTop);
        QVBoxLayout *texts = nullptr;
        QWidget *column = UI::PageParts::column(this, texts, 2);
        texts->addWidget(paragraph(text, column));
        if (!hint.isEmpty())
            texts->addWidget(UI::PageParts::caption(hint, column));
        row->addWidget(column, 1);
    }
    QCheckBox *box() const { return m_box; }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_box->toggle(); }

private:
    QCheckBox *m_box;
};

QWidget *toggle(FormDesignerModel &model, bool FormDraft::*member, const QString &text, const QString &hint,
                QWidget *parent)
{
    auto *row = new WrappingToggle(text, hint, parent);
    row->box()->setChecked(model.form().*member);
    QObject::connect(row->box(), &QCheckBox::toggled, row, [owner = QPointer(&model), member](bool on) {
        if (owner)
            owner->editForm([&](FormDraft &form) { form.*member = on; });
    });
    return row;
}

QComboBox *iconPicker(FormDesignerModel &model)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("submitIcon"));
    combo->setToolTip(QStringLiteral("Icon am Absenden-Button"));
    combo->setAccessibleName(QStringLiteral("Icon am Absenden-Button"));
    combo->setFixedWidth(130);
    for (const auto &[value, text] : submitIcons)
        combo->addItem(text, value);
    combo->setCurrentIndex(combo->findData(model.form().submitIcon));
    QObject::connect(combo, &QComboBox::activated, combo, [owner = QPointer(&model), combo] {
        if (owner)
            owner->editForm([value = combo->currentData().toString()](FormDraft &form) { form.submitIcon = value; });
    });
    return combo;
}

QComboBox *categoryPicker(FormDesignerModel &model)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("defaultCategory"));
    combo->setAccessibleName(QStringLiteral("Standard-Kategorie für Anfragen"));
    combo->addItem(QStringLiteral("— aus Feld-Zuordnung / Sonstiges —"), QString());
    for (const FormDesignerOptions::Category &category : model.options().categoryOptions)
        combo->addItem(category.label, category.key);
    combo->setCurrentIndex(combo->findData(model.form().category.value_or(QString())));
    QObject::connect(combo, &QComboBox::activated, combo, [owner = QPointer(&model), combo] {
        if (owner)
            owner->editForm(
                [value = combo->currentData().toString()](FormDraft &form) { form.category = orEmpty(value); });
    });
    return combo;
}

} // namespace

FormSettingsPanel::FormSettingsPanel(FormDesignerModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(&model)
{
    setObjectName(QStringLiteral("formSettings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    QLineEdit *slug = formLine(model, &FormDraft::slug, QStringLiteral("automatisch aus dem Namen"));
    slug->setObjectName(QStringLiteral("formSlug"));
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Öffentlicher Link"), slug, this));
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Beschreibung (über dem Formular)"),
                                              formLines(model, &FormDraft::description, 2, 5), this));
    auto *button = new QWidget;
    auto *buttonRow = new QHBoxLayout(button);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(formLine(model, &FormDraft::submitLabel, QStringLiteral("Absenden")), 1);
    buttonRow->addWidget(iconPicker(model));
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Button-Text & Icon"), button, this));
    layout->addWidget(
        UI::PageParts::labelled(QStringLiteral("Standard-Kategorie für Anfragen"), categoryPicker(model), this));
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Erfolgsmeldung"),
                                              formLines(model, &FormDraft::successMessage, 2, 4), this));
    layout->addWidget(UI::PageParts::labelled(
        QStringLiteral("Weiterleitung nach Absenden (optional)"),
        formLine(model, &FormDraft::redirectUrl, QStringLiteral("https://dein-studio.de/danke")), this));
    layout->addWidget(UI::PageParts::labelled(
        QStringLiteral("Benachrichtigung an (E-Mail, optional)"),
        formLine(model, &FormDraft::notifyEmail, QStringLiteral("hallo@dein-studio.de")), this));
    layout->addWidget(UI::PageParts::labelled(
        QStringLiteral("Webhook-URL (optional)"),
        formLine(model, &FormDraft::webhookUrl,
                 QStringLiteral("https://hooks.zapier.com/… — empfängt jede Einsendung als JSON")),
        this));
    layout->addWidget(UI::PageParts::caption(
        QStringLiteral("Bei jeder Einsendung wird ein JSON (Felder, Kontakt-/Projekt-ID) per POST gesendet — "
                       "für Zapier, Make, n8n oder einen eigenen Endpoint."),
        this));
    layout->addWidget(toggle(
        model, &FormDraft::trackingConsent, QStringLiteral("E-Mail-Tracking-Einwilligung abfragen (optional)"),
        QStringLiteral("Zeigt im Formular eine freiwillige Checkbox. Nur mit dieser Einwilligung werden später "
                       "E-Mails an den Kontakt nachverfolgt (Öffnungen/Klicks). Den Text kannst du frei anpassen."),
        this));
    UI::RichTextField *tracking =
        formRichText(model, &FormDraft::trackingConsentText,
                     QStringLiteral("Damit ich dich noch besser betreuen kann, würde ich gerne nachvollziehen, ob "
                                    "meine E-Mails bei dir ankommen "
                                    "und gelesen werden. Wenn du damit einverstanden bist, setze hier den Haken "
                                    "(freiwillig, jederzeit widerrufbar)."));
    tracking->setParent(this);
    tracking->setObjectName(QStringLiteral("trackingConsentText"));
    tracking->setVisible(model.form().trackingConsent);
    layout->addWidget(tracking);
    QVBoxLayout *privacyLayout = nullptr;
    QWidget *privacy = column(nullptr, privacyLayout, 6);
    privacyLayout->addWidget(
        UI::PageParts::caption(QStringLiteral("Pflicht-Checkbox unter dem Formular. HTML erlaubt – verlinke hier deine "
                                              "Datenschutzerklärung. Leer lassen = Standardtext."),
                               privacy));
    UI::RichTextField *privacyText = formRichText(model, &FormDraft::privacyConsentHtml, QString());
    privacyText->setParent(privacy);
    privacyText->setObjectName(QStringLiteral("privacyConsent"));
    privacyLayout->addWidget(privacyText);
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Datenschutz-Einwilligungstext"), privacy, this));

    auto *accent = new QWidget;
    auto *accentRow = new QHBoxLayout(accent);
    accentRow->setContentsMargins(0, 0, 0, 0);
    auto *well = new QPushButton(accent);
    well->setObjectName(QStringLiteral("colourWell"));
    well->setAccessibleName(QStringLiteral("Akzentfarbe"));
    well->setFixedSize(44, 26);
    connect(well, &QPushButton::clicked, this, [this, well] {
        if (!m_model)
            return;
        const std::optional<QColor> chosen = UI::chosenColor(well, m_model->accent(), QStringLiteral("Akzentfarbe"));
        if (chosen && m_model)
            m_model->editForm([&](FormDraft &form) { form.accentColor = chosen->toRgb().name(QColor::HexRgb); });
    });
    m_colourWell = well;
    accentRow->addWidget(well);
    QLineEdit *hex =
        textField(model.form().accentColor.value_or(QString()), QStringLiteral("leer = Markenfarbe"), accent);
    hex->setObjectName(QStringLiteral("accentHex"));
    hex->setToolTip(QStringLiteral("Farbcode (Hex)"));
    monospaced(hex);
    connect(hex, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_model)
            m_model->editForm([&](FormDraft &form) { form.accentColor = orEmpty(text); });
    });
    m_hexField = hex;
    accentRow->addWidget(hex, 1);
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Akzentfarbe"), accent, this));
    layout->addWidget(
        toggle(model, &FormDraft::inheritStyles, QStringLiteral("An Website-CSS anpassen"),
               QStringLiteral("Eingebettet erbt das Formular Schrift & Farben deiner Seite (transparent)."), this));
    layout->addWidget(toggle(model, &FormDraft::createsInquiry,
                             QStringLiteral("Eine Einsendung legt automatisch Kontakt und Anfrage im CRM an"),
                             QString(), this));
    layout->addWidget(
        toggle(model, &FormDraft::active, QStringLiteral("Formular aktiv (öffentlich erreichbar)"), QString(), this));

    QVBoxLayout *embedLayout = nullptr;
    m_embed = column(this, embedLayout, 10);
    m_embed->setObjectName(QStringLiteral("embedSection"));
    m_embedLayout = embedLayout;
    layout->addWidget(m_embed);

    connect(&model, &FieldDesignerModel::recordChanged, this, [this, tracking, hex, slug] {
        if (!m_model)
            return;
        if (!slug->hasFocus() && slug->text() != m_model->form().slug)
            slug->setText(m_model->form().slug);
        tracking->setVisible(m_model->form().trackingConsent);
        if (!hex->hasFocus())
            hex->setText(m_model->form().accentColor.value_or(QString()));
        showAccent();
        showEmbedSection();
    });
    showAccent();
    showEmbedSection();
}

void FormSettingsPanel::showAccent()
{
    if (!m_model)
        return;
    const bool inherited = m_model->form().inheritStyles;
    m_colourWell->setEnabled(!inherited);
    m_hexField->setEnabled(!inherited);
    m_colourWell->setToolTip(inherited ? QStringLiteral("Farben kommen vom Website-CSS")
                                       : QStringLiteral("Eigene Farbe wählen"));
    m_colourWell->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid rgba(0,0,0,40); border-radius: 6px; }")
            .arg(m_model->accent().name()));
}

void FormSettingsPanel::showEmbedSection()
{
    while (QLayoutItem *item = m_embedLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_model || !EmbedCodes::shown(m_model->form())) {
        m_embed->hide();
        return;
    }
    m_embed->show();
    const FormDraft &form = m_model->form();
    const FormDesignerOptions::Links &links = m_model->options().links;
    m_embedLayout->addWidget(UI::divider(m_embed));
    m_embedLayout->addWidget(medium(QStringLiteral("Auf deiner Website einbetten"), m_embed));
    const QString link = EmbedCodes::directLink(links, form.slug);
    m_embedLayout->addWidget(new EmbedSnippet(QStringLiteral("Direkter Link"), link, m_embed));
    m_embedLayout->addWidget(
        new EmbedSnippet(QStringLiteral("iFrame (HTML einbetten)"), EmbedCodes::iframe(links, form.slug), m_embed));
    m_embedLayout->addWidget(
        new EmbedSnippet(QStringLiteral("Skript (automatische Höhe)"), EmbedCodes::script(links, form.slug), m_embed));
    if (form.inboundWebhookUrl && !form.inboundWebhookUrl->isEmpty()) {
        m_embedLayout->addWidget(medium(QStringLiteral("Eingehende Formulare (WordPress, Zapier …)"), m_embed));
        m_embedLayout->addWidget(UI::PageParts::caption(
            QStringLiteral(
                "Schicke Einsendungen aus einem eigenen Formular (Kadence, SureForms, Elementor …) per "
                "Automatisierungstool (Zapier, Make, n8n, OttoKit) als JSON an diese Adresse — daraus entstehen "
                "Kontakt & Anfrage wie bei diesem Formular."),
            m_embed));
        m_embedLayout->addWidget(new EmbedSnippet(QStringLiteral("Eingangs-Webhook (geheim — enthält deinen Token)"),
                                                  *form.inboundWebhookUrl, m_embed));
    }
    if (const std::optional<QUrl> address = KeldoraKit::webAddress(link)) {
        QPushButton *preview = button(QStringLiteral("Vorschau öffnen"), QStringLiteral("arrow.up.right.square"),
                                      QStringLiteral("Öffentliches Formular im Browser öffnen"), m_embed);
        preview->setObjectName(QStringLiteral("openPreview"));
        connect(preview, &QPushButton::clicked, preview,
                [address = *address, record = UI::Desktop::linkTo(form.name, QStringLiteral("Formular"))] {
                    UI::Desktop::openLinkOf(address, record);
                });
        m_embedLayout->addWidget(preview);
    }
}

} // namespace Keldora::FieldDesigner
