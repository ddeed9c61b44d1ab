#include "BookingPane.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/AvailabilitySheet.h"
#include "Settings/BookingRules.h"
#include "Settings/BookingTypeSheet.h"
#include "Settings/ServiceParts.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "Settings/SettingsLoadable.h"
#include "Settings/VideoSection.h"
#include "UI/Clipboard.h"
#include "UI/Color.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/BookingTypes.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using Settings = Components::Schemas::Settings;
using BookingType = Components::Schemas::BookingType;
using Availability = Components::Schemas::Availability;

// A booking type's row shows the type, and its menu the standard availability and the addresses of
// the embeds.
struct ShownType {
    BookingType type;
    Availability standard;
    QString bookingUrl;
    QString publicBase;
    QString workspaceSlug;
    friend bool operator==(const ShownType &, const ShownType &) = default;
};

QWidget *bookingTypeRow(SessionContext &model, const ShownType &shown, QWidget *parent)
{
    const BookingType &type = shown.type;
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    line->addWidget(colorDot(UI::Color::fromHex(type.color), row));
    line->addWidget(twoLines(type.name, bookingTypeDetail(type.durationMin, type.availability.has_value()), row), 1);
    UI::Menu *menu = nullptr;
    line->addWidget(actionsButton(QStringLiteral("Bearbeiten, Verfügbarkeit, Link oder Einbett-Code kopieren, löschen"),
                                  QStringLiteral("Aktionen für ") + type.name, menu, row));
    menu->entry(QStringLiteral("Bearbeiten"), menu,
                [&model, type, row] { openBookingTypeSheet(model, BookingTypeDraft::from(type), row->window()); });
    menu->entry(QStringLiteral("Verfügbarkeit …"), menu, [&model, type, standard = shown.standard, row] {
        openAvailabilitySheet(
            model, AvailabilityDraft(type.id, type.availability.value_or(standard), type.availability.has_value()),
            row->window());
    });
    const BookingSnippets snippets{shown.bookingUrl, shown.publicBase, shown.workspaceSlug};
    menu->entry(QStringLiteral("Link kopieren"), menu,
                [snippets, slug = type.slug] { UI::copyText(snippets.link(slug)); });
    menu->entry(QStringLiteral("iFrame-Code kopieren"), menu,
                [snippets, slug = type.slug, name = type.name] { UI::copyText(snippets.iframe(slug, name)); });
    menu->entry(QStringLiteral("Skript-Code kopieren (automatische Höhe)"), menu,
                [snippets, slug = type.slug] { UI::copyText(snippets.script(slug)); });
    menu->addSeparator();
    menu->entry(QStringLiteral("Löschen"), menu, [&model, id = type.id, name = type.name] {
        confirmThenPerformAccepted(model, QStringLiteral("bookingType:%1").arg(id),
                                   QStringLiteral("„") + name + QStringLiteral("“ löschen?"), QStringLiteral("Löschen"),
                                   [id](Client &api) {
                                       Operations::BookingTypesDelete::Input input;
                                       input.body.payload.id = id;
                                       return api.bookingTypesDelete(std::move(input));
                                   });
    });
    return row;
}

QWidget *bookingPage(const QString &bookingUrl, QWidget *parent)
{
    QVBoxLayout *rows = nullptr;
    QWidget *page = UI::PageParts::column(parent, rows, 8);
    rows->addWidget(labelledRow(QStringLiteral("Buchungsseite"), addressValue(bookingUrl, page), page));
    auto *copy = new QPushButton(QStringLiteral("Link kopieren"), page);
    copy->setToolTip(QStringLiteral("Link zur Buchungsseite kopieren"));
    QObject::connect(copy, &QPushButton::clicked, copy, [bookingUrl] { UI::copyText(bookingUrl); });
    rows->addWidget(copy, 0, Qt::AlignLeft);
    return page;
}

} // namespace

BookingPane::BookingPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_zoom(std::make_shared<std::optional<QString>>())
{
    UI::RemoteIconCache *icons = &model.serverIcons();
    m_loader =
        fillWithSettings(*this, model, [this, &model, icons](SettingsForm &form, UI::ValueParts<Settings> &parts) {
            form.addSection()->addWidget(parts.rebuilt(
                [](const Settings &settings) { return settings.workspace.bookingUrl; }, &bookingPage, &form));

            QVBoxLayout *types = form.addSection(QStringLiteral("Terminarten"));
            UI::RowColumn *typeRows = parts.rows(
                [](const Settings &settings) {
                    QList<ShownType> shown;
                    for (const BookingType &type : settings.scheduling.bookingTypes)
                        shown.append({type, settings.scheduling.availability, settings.workspace.bookingUrl,
                                      settings.workspace.publicBase, settings.workspace.slug});
                    return shown;
                },
                [](const ShownType &shown) { return shown.type.id; },
                [&model](const ShownType &shown, QWidget *row) { return bookingTypeRow(model, shown, row); }, &form);
            typeRows->setSpacing(types->spacing());
            types->addWidget(typeRows);
            auto *create = new QPushButton(QStringLiteral("Terminart anlegen …"), &form);
            connect(create, &QPushButton::clicked, &form,
                    [&model, &form] { openBookingTypeSheet(model, BookingTypeDraft(), form.window()); });
            types->addWidget(create, 0, Qt::AlignLeft);

            QVBoxLayout *availability = form.addSection({}, availabilitySummary(Availability{}));
            QLabel *summary = form.lastFooter();
            auto standard = std::make_shared<Availability>();
            parts.onValue([summary, standard](const Settings &settings) {
                *standard = settings.scheduling.availability;
                summary->setText(availabilitySummary(*standard));
            });
            auto *edit = new QPushButton(QStringLiteral("Standard-Verfügbarkeit bearbeiten …"), &form);
            connect(edit, &QPushButton::clicked, &form, [&model, &form, standard] {
                openAvailabilitySheet(model, AvailabilityDraft(std::nullopt, *standard, true), form.window());
            });
            availability->addWidget(edit, 0, Qt::AlignLeft);

            addVideoRows(model, icons, m_zoom, parts, form.addSection(QStringLiteral("Video-Konferenz")), &form);
        });
}

} // namespace Keldora
