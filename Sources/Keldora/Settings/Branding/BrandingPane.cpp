#include "BrandingPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/Branding/BoundControls.h"
#include "Settings/Branding/BrandingDetailSections.h"
#include "Settings/Branding/BrandingDocument.h"
#include "Settings/Branding/TaxSection.h"
#include "Settings/SettingsForm.h"
#include "UI/Alerts.h"
#include "UI/Color.h"
#include "UI/ColorWell.h"
#include "UI/FieldImage.h"
#include "UI/LoadFailure.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/SafeFiles.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

constexpr qint64 logoLimit = 500'000;
const QString brandFallback = QStringLiteral("#A87E47");

// What the pane takes of a "settings.get" reply: the branding object and the workspace it belongs to.
struct LoadedBranding {
    JSONObject branding;
    QString workspace;
};

// Throws with a German message for a reply without a branding object.
LoadedBranding brandingOf(const QByteArray &reply)
{
    const JSONValue whole = JSONValue::fromJson(reply);
    const JSONObject *envelope = whole.asObject();
    const JSONValue result = envelope ? envelope->value(QStringLiteral("result")) : JSONValue();
    const JSONObject *settings = result.asObject();
    const JSONValue branding = settings ? settings->value(QStringLiteral("branding")) : JSONValue();
    const JSONObject *object = branding.asObject();
    if (!object)
        throw KeldoraKit::APIError(0, QStringLiteral("decoding"),
                                   QStringLiteral("Die Antwort des Servers enthielt keine Branding-Einstellungen."));
    const JSONValue workspace = settings->value(QStringLiteral("workspace"));
    const JSONValue slug = workspace.asObject() ? workspace.asObject()->value(QStringLiteral("slug")) : JSONValue();
    return {*object, slug.asString() ? *slug.asString() : QString()};
}

QString brandHex(const JSONPath &json)
{
    const std::optional<JSONValue> value = json.value({QStringLiteral("primaryColor")});
    const QString *text = value ? value->asString() : nullptr;
    return text ? *text : brandFallback;
}

QWidget *logoRow(BrandingPane &pane, BrandingDocument &document, QWidget *parent)
{
    const JSONPath json = document.path();
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    line->addWidget(new QLabel(QStringLiteral("Logo"), row));
    line->addStretch(1);
    auto *preview = new QLabel(row);
    line->addWidget(preview);
    auto *choose = new QPushButton(QStringLiteral("Wählen …"), row);
    auto *remove = new QPushButton(QStringLiteral("Entfernen"), row);
    remove->setToolTip(QStringLiteral("Logo entfernen"));
    markDestructive(remove);
    line->addWidget(choose);
    line->addWidget(remove);
    const auto show = [json, preview, remove] {
        const std::optional<JSONValue> logo = json.value({QStringLiteral("logo")});
        const QString *dataUrl = logo ? logo->asString() : nullptr;
        remove->setVisible(dataUrl != nullptr);
        const std::optional<QImage> image = dataUrl ? UI::FieldImage::fromDataUrl(*dataUrl) : std::nullopt;
        preview->setVisible(image.has_value());
        if (image)
            preview->setPixmap(QPixmap::fromImage(image->scaledToHeight(36, Qt::SmoothTransformation)));
    };
    show();
    QObject::connect(&document, &BrandingDocument::changed, row, show);
    QObject::connect(choose, &QPushButton::clicked, &pane, &BrandingPane::pickLogo);
    QObject::connect(remove, &QPushButton::clicked, row,
                     [json] { json.set({QStringLiteral("logo")}, JSONValue::null()); });
    return row;
}

} // namespace

BrandingPane::BrandingPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_document(new BrandingDocument(this))
    , m_stack(new QStackedLayout(this))
    , m_failure(new UI::LoadFailure(this))
{
    m_stack->addWidget(progressView(this));
    m_stack->addWidget(m_failure);
    connect(m_failure, &UI::LoadFailure::actionTriggered, this, [this] {
        m_stack->setCurrentIndex(0);
        load(++m_generation);
    });
    model.onChangeOf({"branding", "settings"}, this, [this] { load(++m_generation); });
    connect(m_document, &BrandingDocument::replaced, this, &BrandingPane::buildForm);
    load(++m_generation);
}

QCoro::Task<> BrandingPane::load(quint64 generation)
{
    const QPointer<BrandingPane> self(this);
    const std::shared_ptr<KeldoraKit::AuthClient> auth = m_model.auth();
    std::optional<LoadedBranding> loaded;
    QByteArray reply;
    std::exception_ptr failure;
    try {
        auto loading = auth->rpcRaw(QStringLiteral("settings.get"), JSONValue::object(), m_model.apiBase());
        reply = co_await std::move(loading);
        loaded = brandingOf(reply);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    // The program's tax settings follow what the server holds: this is the one read after a save.
    if (!failure)
        m_model.takeTax(reply);
    if (failure) {
        // A pane with a form keeps it; one that never loaded says why, with a retry.
        if (!m_document->object()) {
            m_failure->setDescription(KeldoraKit::errorMessage(failure));
            m_stack->setCurrentIndex(1);
        }
        co_return;
    }
    // Unsaved edits stay over a reload of their own workspace; another workspace's object replaces them,
    // so that they can never be saved into it.
    const bool sameWorkspace = loaded->workspace == m_workspace;
    if (m_document->object() && sameWorkspace && (m_document->hasUnsavedEdits() || saving()))
        co_return;
    m_workspace = loaded->workspace;
    m_document->replace(std::move(loaded->branding));
}

void BrandingPane::buildForm()
{
    if (m_form) {
        m_stack->removeWidget(m_form);
        m_form->deleteLater();
    }
    auto *form = new SettingsForm(this);
    m_form = form;
    const JSONPath json = m_document->path();

    QVBoxLayout *brand = form->addSection(QStringLiteral("Marke"));
    brand->addWidget(labelledRow(QStringLiteral("Titel"),
                                 BoundControls::stringField(json, {QStringLiteral("headerTitle")}, form), form));
    brand->addWidget(labelledRow(QStringLiteral("Untertitel"),
                                 BoundControls::stringField(json, {QStringLiteral("headerSubtitle")}, form), form));
    // The studio's postal address, printed on every document and needed before an invoice gets its number.
    brand->addWidget(new QLabel(QStringLiteral("Anschrift"), form));
    brand->addWidget(BoundControls::textArea(json, {QStringLiteral("address")}, 3, form));
    auto *color = new UI::ColorWell(UI::Color::fromHex(brandHex(json)), QStringLiteral("Farbe wählen"), form);
    connect(color, &UI::ColorWell::picked, this, [json](const QColor &picked) {
        json.set({QStringLiteral("primaryColor")}, JSONValue::string(UI::Color::hex(picked)));
    });
    brand->addWidget(labelledRow(QStringLiteral("Markenfarbe"), color, form));
    brand->addWidget(logoRow(*this, *m_document, form));

    BrandingDetailSections::add(*form, *m_document);

    QVBoxLayout *footer = form->addSection(QStringLiteral("Fußzeile auf Dokumenten"));
    footer->addWidget(new QLabel(QStringLiteral("Impressum, Kontakt, USt-Hinweis"), form));
    footer->addWidget(BoundControls::textArea(json, {QStringLiteral("footerText")}, 4, form));

    QVBoxLayout *tax = form->addSection(
        QStringLiteral("Steuern & Preisangabe"),
        QStringLiteral(
            "Voreinstellung für neue Angebote und Rechnungen; im Beleg je Vorgang änderbar. Festgeschriebene "
            "Rechnungen bleiben unverändert (GoBD) — die Einstellung wirkt nur auf neue Belege."));
    m_tax = new TaxSection(*m_document, form);
    tax->addWidget(m_tax);

    QVBoxLayout *payment = form->addSection(QStringLiteral("Zahlungsdaten"));
    const auto paymentKeys = [](const QString &key) { return JSONPath::Keys{QStringLiteral("payment"), key}; };
    payment->addWidget(labelledRow(
        QStringLiteral("Bank"), BoundControls::stringField(json, paymentKeys(QStringLiteral("bankName")), form), form));
    payment->addWidget(labelledRow(QStringLiteral("IBAN"),
                                   BoundControls::stringField(json, paymentKeys(QStringLiteral("iban")), form), form));
    payment->addWidget(labelledRow(QStringLiteral("BIC"),
                                   BoundControls::stringField(json, paymentKeys(QStringLiteral("bic")), form), form));
    payment->addWidget(labelledRow(QStringLiteral("USt-IdNr."),
                                   BoundControls::stringField(json, paymentKeys(QStringLiteral("vatId")), form), form));
    payment->addWidget(labelledRow(QStringLiteral("Steuernummer"),
                                   BoundControls::stringField(json, paymentKeys(QStringLiteral("taxNumber")), form),
                                   form));
    payment->addWidget(new QLabel(QStringLiteral("Zahlungsbedingungen"), form));
    payment->addWidget(BoundControls::textArea(json, paymentKeys(QStringLiteral("terms")), 3, form));

    QVBoxLayout *legal = form->addSection(QStringLiteral("Rechtliches"));
    legal->addWidget(labelledRow(QStringLiteral("Datenschutz-URL"),
                                 BoundControls::stringField(json, {QStringLiteral("privacyUrl")}, form), form));
    legal->addWidget(labelledRow(QStringLiteral("Impressum-URL"),
                                 BoundControls::stringField(json, {QStringLiteral("imprintUrl")}, form), form));

    QVBoxLayout *saving = form->addSection();
    m_save = new QPushButton(QStringLiteral("Speichern"), form);
    connect(m_save, &QPushButton::clicked, this, &BrandingPane::save);
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(form, line);
    line->addWidget(m_save);
    line->addStretch(1);
    saving->addWidget(row);

    m_stack->addWidget(form);
    m_stack->setCurrentWidget(form);
    Q_EMIT formBuilt();
}

bool BrandingPane::saving() const
{
    return m_save && UI::Trigger(m_save).runsNow();
}

void BrandingPane::save()
{
    if (!m_document->object())
        return;
    const JSONObject sent = *m_document->object();
    const quint64 editsSent = m_document->edits();
    const QPointer<BrandingPane> self(this);
    SessionContext &model = m_model;
    UI::perform(model, m_save, [self, &model, sent, editsSent]() -> QCoro::Task<> {
        const std::shared_ptr<KeldoraKit::AuthClient> auth = model.auth();
        auto saving = auth->rpcRaw(QStringLiteral("branding.save"), JSONValue::object(sent), model.apiBase());
        co_await std::move(saving);
        if (self)
            self->m_document->saved(editsSent);
    });
}

void BrandingPane::pickLogo()
{
    // The window may delete the pane while the user chooses.
    const QPointer<BrandingPane> self(this);
    const std::optional<QString> file = UI::FieldImage::chooseFile(QStringLiteral("Bilder (*.png *.jpg *.jpeg)"), this);
    if (!file || !self)
        return;
    const auto read = KeldoraKit::SafeFiles::readRegular(*file, logoLimit - 1);
    if (const auto *refusal = std::get_if<KeldoraKit::SafeFiles::ReadRefusal>(&read)) {
        UI::Alerts::refuse(*refusal == KeldoraKit::SafeFiles::ReadRefusal::tooLarge
                               ? QStringLiteral("Logo ist zu groß — bitte ein Bild unter 500 KB verwenden.")
                               : QStringLiteral("Diese Datei lässt sich nicht als Logo lesen."));
        return;
    }
    const QString mediaType =
        QFileInfo(*file).suffix().toLower() == u"png" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    m_document->path().set({QStringLiteral("logo")},
                           JSONValue::string(UI::FieldImage::dataUrl(mediaType, std::get<QByteArray>(read))));
}

} // namespace Keldora
