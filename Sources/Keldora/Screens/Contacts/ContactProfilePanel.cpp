#include "ContactProfilePanel.h"

#include "UI/ScreenContext.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Screens/Contacts/ContactTexts.h"
#include "UI/Desktop.h"
#include "UI/AppSymbol.h"
#include "UI/PageParts.h"
#include "UI/Color.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsSetTrackingConsent.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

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

// The custom fields that hold a value, under a divider; whether there was any.
template <class Definitions, class Values>
bool addCustomRows(const Definitions &definitions, const Values &values, QVBoxLayout *column, QWidget *panel)
{
    bool first = true;
    for (const auto &definition : definitions) {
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
            column->addWidget(UI::divider(panel));
        first = false;
        auto *row = new QHBoxLayout;
        row->addWidget(secondary(label(definition.label, panel)), 0, Qt::AlignTop);
        row->addStretch(1);
        QLabel *shown = label(text, panel, 1.0, QFont::Medium);
        shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row->addWidget(shown);
        column->addLayout(row);
    }
    return !first;
}

} // namespace

QWidget *contactProfilePanel(UI::ScreenContext &model, UI::ValueParts<ContactPage> &parts,
                             const std::function<void()> &compose, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("contactProfile"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::AlternateBase);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // A section of the card, built anew only when what it shows of the contact changed; `build` says
    // whether there is anything to show, and a section without takes no room.
    const auto section = [&parts, column, panel](auto shareOf, auto build) {
        QWidget *shown = parts.rebuilt(
            std::move(shareOf),
            [build](const auto &share, QWidget *parent) -> QWidget * {
                auto *part = new QWidget(parent);
                auto *layout = new QVBoxLayout(part);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(12);
                part->setVisible(build(share, *layout, part));
                return part;
            },
            panel);
        parts.onValue(
            [shown](const ContactPage &) { shown->setVisible(!shown->layout()->itemAt(0)->widget()->isHidden()); });
        column->addWidget(shown);
    };

    section(
        [](const ContactPage &page) {
            return std::tuple(page.contact.name, page.contact.partnerName, page.contact.createdAt);
        },
        [](const auto &shown, QVBoxLayout &layout, QWidget *part) {
            const auto &[name, partnerName, createdAt] = shown;
            layout.addWidget(avatar(name, part), 0, Qt::AlignHCenter);
            auto *names = new QVBoxLayout;
            names->setSpacing(2);
            QLabel *title = label(name, part, 1.5, QFont::DemiBold);
            title->setObjectName(QStringLiteral("name"));
            title->setAlignment(Qt::AlignHCenter);
            names->addWidget(title);
            if (const auto partner = ContactTexts::partnerLine(partnerName)) {
                QLabel *line = secondary(label(*partner, part));
                line->setObjectName(QStringLiteral("partner"));
                line->setAlignment(Qt::AlignHCenter);
                names->addWidget(line);
            }
            QLabel *since = secondary(label(ContactTexts::customerSince(createdAt), part, 0.85));
            since->setObjectName(QStringLiteral("customerSince"));
            since->setAlignment(Qt::AlignHCenter);
            names->addWidget(since);
            layout.addLayout(names);
            return true;
        });

    section([](const ContactPage &page) { return std::pair(page.contact.email, page.contact.phone); },
            [compose](const auto &shown, QVBoxLayout &layout, QWidget *part) {
                const auto &[email, phone] = shown;
                auto *actions = new QHBoxLayout;
                actions->addStretch(1);
                const UI::SymbolInk buttonText(QPalette::ButtonText, part);
                if (email) {
                    auto *mail = new QPushButton(UI::AppSymbol::icon(QStringLiteral("envelope"), 12, buttonText),
                                                 QStringLiteral("E-Mail"), part);
                    mail->setToolTip(QStringLiteral("E-Mail schreiben"));
                    QObject::connect(mail, &QPushButton::clicked, part, compose);
                    actions->addWidget(mail);
                }
                if (phone) {
                    if (const std::optional<QUrl> link = ContactTexts::phoneLink(*phone)) {
                        auto *call = new QPushButton(UI::AppSymbol::icon(QStringLiteral("phone"), 12, buttonText),
                                                     QStringLiteral("Anrufen"), part);
                        call->setToolTip(UI::plainToolTip(*phone + QStringLiteral(" anrufen")));
                        QObject::connect(call, &QPushButton::clicked, part, [url = *link] { UI::Desktop::open(url); });
                        actions->addWidget(call);
                    }
                }
                actions->addStretch(1);
                layout.addLayout(actions);
                return true;
            });

    section(
        [](const ContactPage &page) {
            return std::tuple(page.contact.email, page.contact.phone, page.contact.address, page.contact.source);
        },
        [](const auto &shown, QVBoxLayout &layout, QWidget *part) {
            const auto &[email, phone, address, source] = shown;
            layout.setSpacing(6);
            const auto selectable = [part](const QString &text) {
                QLabel *shown = secondary(label(text, part, 0.95));
                shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
                return shown;
            };
            if (email)
                layout.addWidget(UI::PageParts::symbolRow(QStringLiteral("envelope"), 11, selectable(*email), part));
            if (phone)
                layout.addWidget(UI::PageParts::symbolRow(QStringLiteral("phone"), 11, selectable(*phone), part));
            if (address && !address->isEmpty()) {
                auto *link =
                    new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                   .arg(ContactTexts::mapLink(*address).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                        address->toHtmlEscaped()),
                               part);
                link->setObjectName(QStringLiteral("address"));
                link->setWordWrap(true);
                QObject::connect(link, &QLabel::linkActivated, link,
                                 [](const QString &target) { UI::Desktop::open(QUrl(target)); });
                link->setToolTip(QStringLiteral("In Karten öffnen"));
                layout.addWidget(UI::PageParts::symbolRow(QStringLiteral("mappin.and.ellipse"), 11, link, part));
            }
            if (source && !source->isEmpty()) {
                QWidget *row =
                    UI::PageParts::symbolRow(QStringLiteral("arrow.down.left.circle"), 11, selectable(*source), part);
                row->setToolTip(QStringLiteral("Herkunft"));
                layout.addWidget(row);
            }
            return email || phone || (address && !address->isEmpty()) || (source && !source->isEmpty());
        });

    section([](const ContactPage &page) { return std::pair(page.fieldDefinitions, page.contact.customFields); },
            [](const auto &shown, QVBoxLayout &layout, QWidget *part) {
                return addCustomRows(shown.first, shown.second, &layout, part);
            });

    section([](const ContactPage &page) { return page.contact.tags; },
            [](const QStringList &tags, QVBoxLayout &layout, QWidget *part) {
                if (tags.isEmpty())
                    return false;
                layout.addWidget(UI::tagFlow(tags, part));
                return true;
            });

    section([](const ContactPage &page) { return page.contact.specialDates; },
            [](const auto &specialDates, QVBoxLayout &layout, QWidget *part) {
                if (specialDates.isEmpty())
                    return false;
                layout.addWidget(UI::divider(part));
                for (const auto &date : specialDates) {
                    QLabel *line =
                        secondary(label(ContactTexts::specialDateLine(date.label, date.date, date.yearly), part, 0.85));
                    line->setObjectName(QStringLiteral("specialDate"));
                    layout.addWidget(UI::PageParts::symbolRow(QStringLiteral("calendar"), 11, line, part));
                }
                return true;
            });

    section([](const ContactPage &page) { return std::pair(page.contact.id, page.contact.emailTrackingConsent); },
            [&model](const auto &shown, QVBoxLayout &layout, QWidget *part) {
                const auto [id, loaded] = shown;
                layout.addWidget(UI::divider(part));
                auto *consent = new QCheckBox(QStringLiteral("E-Mail-Tracking erlaubt"), part);
                consent->setObjectName(QStringLiteral("trackingConsent"));
                consent->setToolTip(
                    QStringLiteral("Nur mit Einwilligung werden Öffnungen und Klicks erfasst (DSGVO)."));
                consent->setChecked(loaded);
                QObject::connect(consent, &QCheckBox::clicked, part, [&model, consent, loaded, id](bool wanted) {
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
                layout.addWidget(consent);
                return true;
            });
    return panel;
}

} // namespace Keldora
