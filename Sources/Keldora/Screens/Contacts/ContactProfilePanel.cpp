#include "ContactProfilePanel.h"

#include "ApplicationModel/AppModel.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Screens/Contacts/ContactTexts.h"
#include "UI/Desktop.h"
#include "UI/AppSymbol.h"
#include "UI/PageParts.h"
#include "UI/Color.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsSetTrackingConsent.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QLabel *label(const QString &text, QWidget *parent, qreal scale = 1.0, QFont::Weight weight = QFont::Normal)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

QLabel *secondary(QLabel *label)
{
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel *avatar(const QString &name, QWidget *parent)
{
    auto *circle = new QLabel(name.isEmpty() ? QString() : name.left(1).toUpper(), parent);
    circle->setFixedSize(72, 72);
    circle->setAlignment(Qt::AlignCenter);
    const QColor brand = UI::Color::keldora(parent->palette());
    circle->setStyleSheet(QStringLiteral("QLabel { border-radius: 36px; background: %1; color: %2; font-size: 30pt; "
                                         "font-weight: 600; }")
                              .arg(UI::Color::withAlpha(brand, 0.15).name(QColor::HexArgb), brand.name()));
    return circle;
}

void addCustomRows(const ContactPage &page, QVBoxLayout *column, QWidget *panel)
{
    const auto &values = page.contact.customFields;
    bool first = true;
    for (const auto &definition : page.fieldDefinitions) {
        const KeldoraAPI::JSONValue *value = nullptr;
        if (values) {
            const auto found = values->additionalProperties.constFind(definition.key);
            if (found != values->additionalProperties.constEnd())
                value = &*found;
        }
        const QString text = ContactTexts::customValue(value);
        if (text == QStringLiteral("—"))
            continue;
        if (first)
            column->addWidget(divider(panel));
        first = false;
        auto *row = new QHBoxLayout;
        row->addWidget(secondary(label(definition.label, panel)), 0, Qt::AlignTop);
        row->addStretch(1);
        QLabel *shown = label(text, panel, 1.0, QFont::Medium);
        shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row->addWidget(shown);
        column->addLayout(row);
    }
}

} // namespace

ContactPage contactFacts(const ContactPage &page)
{
    ContactPage facts;
    facts.contact = page.contact;
    facts.contact.messages.clear();
    facts.contact.notes.clear();
    facts.fieldDefinitions = page.fieldDefinitions;
    return facts;
}

QWidget *contactProfilePanel(AppModel &model, const ContactPage &page, const std::function<void()> &compose,
                             QWidget *parent)
{
    const auto &contact = page.contact;
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("contactProfile"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::AlternateBase);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    column->addWidget(avatar(contact.name, panel), 0, Qt::AlignHCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel *name = label(contact.name, panel, 1.5, QFont::DemiBold);
    name->setObjectName(QStringLiteral("name"));
    name->setAlignment(Qt::AlignHCenter);
    names->addWidget(name);
    if (const auto partner = ContactTexts::partnerLine(contact.partnerName)) {
        QLabel *line = secondary(label(*partner, panel));
        line->setObjectName(QStringLiteral("partner"));
        line->setAlignment(Qt::AlignHCenter);
        names->addWidget(line);
    }
    QLabel *since = secondary(label(ContactTexts::customerSince(contact.createdAt), panel, 0.85));
    since->setObjectName(QStringLiteral("customerSince"));
    since->setAlignment(Qt::AlignHCenter);
    names->addWidget(since);
    column->addLayout(names);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    const QColor buttonText = panel->palette().color(QPalette::ButtonText);
    if (contact.email) {
        auto *mail = new QPushButton(UI::AppSymbol::icon(QStringLiteral("envelope"), 12, buttonText),
                                     QStringLiteral("E-Mail"), panel);
        mail->setToolTip(QStringLiteral("E-Mail schreiben"));
        QObject::connect(mail, &QPushButton::clicked, panel, compose);
        actions->addWidget(mail);
    }
    if (contact.phone) {
        if (const std::optional<QUrl> link = ContactTexts::phoneLink(*contact.phone)) {
            auto *call = new QPushButton(UI::AppSymbol::icon(QStringLiteral("phone"), 12, buttonText),
                                         QStringLiteral("Anrufen"), panel);
            call->setToolTip(UI::plainToolTip(*contact.phone + QStringLiteral(" anrufen")));
            QObject::connect(call, &QPushButton::clicked, panel, [url = *link] { UI::Desktop::open(url); });
            actions->addWidget(call);
        }
    }
    actions->addStretch(1);
    column->addLayout(actions);

    auto *facts = new QVBoxLayout;
    facts->setSpacing(6);
    const auto selectable = [panel](const QString &text) {
        QLabel *shown = secondary(label(text, panel, 0.95));
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return shown;
    };
    if (contact.email)
        facts->addWidget(UI::PageParts::symbolRow(QStringLiteral("envelope"), 11, selectable(*contact.email), panel));
    if (contact.phone)
        facts->addWidget(UI::PageParts::symbolRow(QStringLiteral("phone"), 11, selectable(*contact.phone), panel));
    if (contact.address && !contact.address->isEmpty()) {
        auto *address = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                       .arg(ContactTexts::mapLink(*contact.address).toString(QUrl::FullyEncoded)
                                                .toHtmlEscaped(),
                                            contact.address->toHtmlEscaped()),
                                   panel);
        address->setObjectName(QStringLiteral("address"));
        address->setWordWrap(true);
        QObject::connect(address, &QLabel::linkActivated, address, [](const QString &link) { UI::Desktop::open(QUrl(link)); });
        address->setToolTip(QStringLiteral("In Karten öffnen"));
        facts->addWidget(UI::PageParts::symbolRow(QStringLiteral("mappin.and.ellipse"), 11, address, panel));
    }
    if (contact.source && !contact.source->isEmpty()) {
        QWidget *source = UI::PageParts::symbolRow(QStringLiteral("arrow.down.left.circle"), 11, selectable(*contact.source), panel);
        source->setToolTip(QStringLiteral("Herkunft"));
        facts->addWidget(source);
    }
    column->addLayout(facts);

    addCustomRows(page, column, panel);
    if (!contact.tags.isEmpty())
        column->addWidget(UI::tagFlow(contact.tags, panel));
    if (!contact.specialDates.isEmpty()) {
        column->addWidget(divider(panel));
        for (const auto &date : contact.specialDates) {
            QLabel *line = secondary(label(ContactTexts::specialDateLine(date.label, date.date, date.yearly), panel, 0.85));
            line->setObjectName(QStringLiteral("specialDate"));
            column->addWidget(UI::PageParts::symbolRow(QStringLiteral("calendar"), 11, line, panel));
        }
    }

    column->addWidget(divider(panel));
    auto *consent = new QCheckBox(QStringLiteral("E-Mail-Tracking erlaubt"), panel);
    consent->setObjectName(QStringLiteral("trackingConsent"));
    consent->setToolTip(QStringLiteral("Nur mit Einwilligung werden Öffnungen und Klicks erfasst (DSGVO)."));
    consent->setChecked(contact.emailTrackingConsent);
    const bool loaded = contact.emailTrackingConsent;
    QObject::connect(consent, &QCheckBox::clicked, panel, [&model, consent, loaded, id = contact.id](bool wanted) {
        // The switch shows the loaded value; the reload after success brings the server's.
        consent->setChecked(loaded);
        UI::perform(model, consent, [&api = model.api(), id, wanted]() -> QCoro::Task<> {
            Operations::ContactsSetTrackingConsent::Input input;
            input.body.payload = {.id = id, .consent = wanted};
            auto setting = api.contactsSetTrackingConsent(std::move(input));
            const auto output = co_await std::move(setting);
            output.ok();
        });
    });
    column->addWidget(consent);
    return panel;
}

} // namespace Keldora
