/*
 * Builds the dashboard's cards as widget trees from one loaded record. The functions keep no
 * reference to the record: texts are set while building, and click handlers copy the ids and
 * values they need. A click goes to the dashboard model or, through it, to the app's navigation,
 * and the cards do not rebuild themselves afterwards, so new data needs new cards. The app has to
 * outlive the rows, since their handlers hold it by reference.
 */
#include "DashboardCards.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Dashboard/DashboardModel.h"
#include "Screens/Dashboard/DashboardTexts.h"
#include "UI/KeyFigureGrid.h"
#include "UI/KpiTile.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/Color.h"
#include "UI/ElidedLabel.h"
#include "UI/Desktop.h"
#include "UI/DrawableText.h"
#include "UI/Format.h"
#include "UI/HoverLift.h"
#include "UI/PageEnter.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/Config.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::DashboardCards {

namespace {

// A list row: symbol, title with an optional subtitle, the trailing text; clickable when it opens
// something.
class CardRow : public QWidget {
public:
    // An empty open function makes a plain row: no hand cursor, and clicks do nothing. Without a
    // subtitle the second line is left out altogether, so no gap remains under the title.
    CardRow(const QString &symbol, const QString &title, const std::optional<QString> &subtitle,
            const QString &trailing, std::function<void()> open, QWidget *parent)
        : QWidget(parent)
        , m_open(std::move(open))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        auto *icon = new UI::AppSymbol(symbol, 13, this);
        // The palette is changed as a copy and set on the icon alone, so the brand colour does not
        // spread to the texts of the row.
        QPalette tint = icon->palette();
        tint.setColor(QPalette::WindowText, UI::Color::keldora(palette()));
        icon->setPalette(tint);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(UI::PageParts::paragraph(title, this));
        if (subtitle)
            column->addWidget(UI::asCaption(new UI::ElidedLabel(*subtitle, this)));
        // The text column takes the spare width; symbol and trailing text keep their own size and
        // stay at the top when the title wraps.
        row->addLayout(column, 1);
        row->addWidget(UI::PageParts::secondary(trailing, this), 0, Qt::AlignTop);
        if (m_open)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The click counts on release and inside the row, so pressing, dragging off and letting go
        // does not open anything.
        if (m_open && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_open();
    }

private:
    std::function<void()> m_open;
};

// Gives the click handler for a row. Without a project it returns an empty function, which the row
// understands as not clickable.
std::function<void()> opener(DashboardModel &model, std::optional<qint64> projectId)
{
    if (!projectId)
        return {};
    // The id is copied because the record it came from may be gone by the time of the click; the
    // app is held by reference.
    return [&app = model.app(), id = *projectId] { app.open(SidebarItem::projects, Route::project(id)); };
}

UI::Card *card(const QString &title, QWidget *parent)
{
    auto *frame = new UI::Card(title, parent);
    frame->body()->setSpacing(10);
    return frame;
}

void addEmpty(UI::Card *frame, const QString &text)
{
    frame->body()->addWidget(UI::PageParts::secondary(UI::drawableText(text, frame->font()), frame));
}

} // namespace

QWidget *appointments(DashboardModel &model, const QString &title, const QString &empty,
                      const QList<Components::Schemas::DashboardAppointment> &items, bool showDate, QWidget *parent)
{
    UI::Card *frame = card(title, parent);
    if (items.isEmpty())
        addEmpty(frame, empty);
    for (const auto &appointment : items) {
        // The contact's name wins over the location: an appointment with both shows the name, one
        // whose project has no contact falls back to the location, and one with neither has no
        // subtitle.
        std::optional<QString> subtitle;
        if (appointment.project && appointment.project->contact)
            subtitle = appointment.project->contact->name;
        else if (appointment.location)
            subtitle = appointment.location;
        // The project decides whether the row can be clicked; an appointment without one is still
        // listed, as plain text.
        frame->body()->addWidget(new CardRow(
            QStringLiteral("calendar"), appointment.title, subtitle,
            DashboardTexts::appointmentWhen(appointment, showDate, QDateTime::currentDateTime()),
            opener(model, appointment.project ? std::optional(appointment.project->id) : std::nullopt), frame));
    }
    return frame;
}

QWidget *inquiries(DashboardModel &model, const Record &record, QWidget *parent)
{
    UI::Card *frame = card(QStringLiteral("Offene Anfragen"), parent);
    if (record.newInquiries.isEmpty())
        addEmpty(frame, QStringLiteral("Keine offenen Anfragen."));
    for (const auto &inquiry : record.newInquiries) {
        // Both branches have to be optionals for the conditional to have one type.
        const std::optional<QString> subtitle = inquiry.contact ? std::optional(inquiry.contact->name) : std::nullopt;
        // An inquiry is opened as a project under its own id, so each of these rows is clickable.
        frame->body()->addWidget(new CardRow(QStringLiteral("sparkles"), inquiry.title, subtitle,
                                             UI::Format::date(inquiry.createdAt), opener(model, inquiry.id), frame));
    }
    return frame;
}

QWidget *pendingDocuments(DashboardModel &model, const Record &record, QWidget *parent)
{
    UI::Card *frame = card(QStringLiteral("Wartet auf Unterschrift"), parent);
    if (record.pendingDocs.isEmpty())
        addEmpty(frame, QStringLiteral("Keine offenen Dokumente."));
    for (const auto &document : record.pendingDocs) {
        // The contact's name comes first, the project's title stands in when there is no contact,
        // and a document without a project has no subtitle and opens nothing.
        std::optional<QString> subtitle;
        if (document.project)
            subtitle = document.project->contact ? document.project->contact->name : document.project->title;
        frame->body()->addWidget(
            new CardRow(QStringLiteral("signature"), document.title, subtitle, UI::Format::date(document.sentAt),
                        opener(model, document.project ? std::optional(document.project->id) : std::nullopt), frame));
    }
    return frame;
}

// Unlike the lists above, this one adds no text for an empty list: a record without conflicts
// gives a card with its title alone.
QWidget *conflicts(DashboardModel &model, const Record &record, QWidget *parent)
{
    UI::Card *frame = card(QStringLiteral("Terminkonflikte"), parent);
    for (const auto &conflict : record.conflicts) {
        auto *row = new QWidget(frame);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *warning = new UI::AppSymbol(QStringLiteral("exclamationmark.triangle.fill"), 13, row);
        UI::PageParts::tint(warning, UI::Color::errorTint());
        line->addWidget(warning);
        // The title column has the stretch, so the day and the button line up at the right edge
        // from row to row.
        line->addWidget(UI::PageParts::paragraph(conflict.a + QStringLiteral(" ↔ ") + conflict.b, row), 1);
        line->addWidget(UI::PageParts::secondary(DashboardTexts::conflictDay(conflict), row));
        auto *accept = new QPushButton(QStringLiteral("Akzeptieren"), row);
        accept->setToolTip(QStringLiteral("Bewusst in Kauf genommen — Warnung ausblenden"));
        // A conflict is identified by its two appointments, so both ids are copied into the
        // handler. The model is also the connection's context, which cuts the connection if the
        // model is destroyed first. The row itself stays until the card is built anew.
        QObject::connect(accept, &QPushButton::clicked, &model,
                         [&model, a = conflict.aId, b = conflict.bId] { model.acknowledgeConflict(a, b); });
        line->addWidget(accept);
        frame->body()->addWidget(row);
    }
    return frame;
}

QWidget *dueTasks(DashboardModel &model, const Record &record, QWidget *parent)
{
    UI::Card *frame = card(QStringLiteral("Fällige Aufgaben"), parent);
    if (record.dueTasks.isEmpty())
        addEmpty(frame, QStringLiteral("Nichts fällig — alles im Griff."));
    for (const auto &task : record.dueTasks) {
        auto *row = new QWidget(frame);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *complete = new QToolButton(row);
        complete->setAutoRaise(true);
        complete->setIcon(UI::AppSymbol::icon(QStringLiteral("circle"), 13, {QPalette::PlaceholderText, frame}));
        complete->setToolTip(QStringLiteral("Als erledigt markieren"));
        // The click reports the id and leaves row and circle as they are; the task disappears from
        // the card when it is rebuilt from a record without it.
        QObject::connect(complete, &QToolButton::clicked, &model, [&model, id = task.id] { model.completeTask(id); });
        line->addWidget(complete);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(UI::PageParts::paragraph(task.title, row));
        if (task.project)
            column->addWidget(UI::asCaption(new UI::ElidedLabel(task.project->title, row)));
        line->addLayout(column, 1);
        line->addWidget(UI::PageParts::secondary(UI::Format::date(task.dueAt), row));
        QPushButton *edit = taskEditButton(row);
        // Holds the task's values as they were when the card was built, so the sheet opens with
        // what the row shows. The handler keeps its own copy, since the loop variable refers into
        // the record.
        const TaskEditDraft draft{task.id, task.title, task.dueAt, task.projectId, task.assigneeId};
        // The row pointer is good for as long as the handler can run: the button is the row's
        // child, and its destruction ends the connection. The window is asked for at the click,
        // because while the card is being built the row need not be in its final window yet.
        QObject::connect(edit, &QPushButton::clicked, &model,
                         [&model, draft, row] { openTaskSheet(model.app(), std::nullopt, draft, {}, row->window()); });
        line->addWidget(edit);
        frame->body()->addWidget(row);
    }
    return frame;
}

// Shows a value that is already formatted as text, under a small caption with its symbol. The tile
// does not follow later changes of the number.
QWidget *miniStat(const QString &label, const QString &value, const QString &symbol, QWidget *parent)
{
    // The class overrides painting and has no signals or slots, so it can stay local to the
    // function without Q_OBJECT.
    class Tile : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath outline;
            // A pen one pixel wide is centred on its path, so half a pixel of inset keeps the line
            // inside the widget: at a width of 100 the outline runs from 0.5 to 99.5. Without it
            // the outer half of the line would be clipped.
            outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
            painter.setPen(QPen(palette().color(QPalette::Mid), 1));
            // No brush is set, so just the outline is drawn and the card's background shows
            // through.
            painter.drawPath(outline);
        }
    };
    auto *tile = new Tile(parent);
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    auto *caption = new QWidget(tile);
    auto *captionRow = new QHBoxLayout(caption);
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->setSpacing(4);
    auto *icon = new UI::AppSymbol(symbol, 10, caption);
    icon->setForegroundRole(QPalette::PlaceholderText);
    captionRow->addWidget(icon);
    captionRow->addWidget(UI::captionLabel(label, caption), 1);
    column->addWidget(caption);
    QLabel *figure = UI::PageParts::paragraph(value, tile);
    figure->setWordWrap(false);
    QFont font = figure->font();
    // The size is relative to the paragraph font, so the figure grows with the user's font
    // setting: 10 points become 13.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setWeight(QFont::DemiBold);
    figure->setFont(font);
    // The name lets the figure be found among the tile's labels, where the caption is a child as
    // well.
    figure->setObjectName(QStringLiteral("value"));
    column->addWidget(figure);
    return tile;
}

QWidget *taskStatus(DashboardModel &model, const Record &record, QWidget *parent)
{
    UI::Card *frame = card(QStringLiteral("Aufgaben-Übersicht"), parent);
    auto *figures = new QWidget(frame);
    auto *pair = new QHBoxLayout(figures);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(10);
    // Both tiles get the same stretch below, so they share the width equally whatever their
    // numbers are.
    QWidget *open = miniStat(QStringLiteral("Offen"), QString::number(record.taskByStatus.offen),
                             QStringLiteral("circle"), figures);
    open->setToolTip(QStringLiteral("Offene Aufgaben, noch nicht begonnen"));
    QWidget *started = miniStat(QStringLiteral("In Arbeit"), QString::number(record.taskByStatus.inArbeit),
                                QStringLiteral("circle.lefthalf.filled"), figures);
    started->setToolTip(QStringLiteral("Aufgaben, die gerade bearbeitet werden"));
    pair->addWidget(open, 1);
    pair->addWidget(started, 1);
    frame->body()->addWidget(figures);
    // Heading and rows appear together or not at all, so no heading stands above an empty list.
    if (!record.taskCategories.isEmpty()) {
        QLabel *heading = UI::captionLabel(QStringLiteral("Nach Kategorie"), frame);
        QFont medium = heading->font();
        medium.setWeight(QFont::Medium);
        heading->setFont(medium);
        frame->body()->addWidget(heading);
        // At most the first six categories are shown, in the record's order; with four there are
        // four rows, and with nine the last three are left out without a hint.
        for (const auto &category : record.taskCategories.mid(0, 6)) {
            auto *row = new QWidget(frame);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            QLabel *label = UI::PageParts::paragraph(category.label, row);
            // A label kept on one line may not fit the card, so the tooltip carries the full text.
            label->setWordWrap(false);
            label->setToolTip(UI::plainToolTip(category.label));
            line->addWidget(label, 1);
            QLabel *count = UI::PageParts::paragraph(QString::number(category.n), row);
            QFont digits = count->font();
            digits.setWeight(QFont::Medium);
            count->setFont(digits);
            line->addWidget(count);
            frame->body()->addWidget(row);
        }
    }
    // The text depends on both counts being zero: 0 open and 2 in progress leave it out. The two
    // tiles stay above it and show their zeros.
    if (record.taskByStatus.offen + record.taskByStatus.inArbeit == 0)
        addEmpty(frame, QStringLiteral("Keine offenen Aufgaben. 🎉"));
    QPushButton *all = new QPushButton(QStringLiteral("Alle Aufgaben"), frame);
    // Switches the section without a route, in contrast to the list rows, which also name the
    // project to open.
    QObject::connect(all, &QPushButton::clicked, &model, [&model] { model.app().setSection(SidebarItem::tasks); });
    frame->body()->addWidget(all, 0, Qt::AlignHCenter);
    return frame;
}

// Takes no model, since the tiles have no click action here; the record's figures are all it
// needs.
QWidget *keyFigures(const Record &record, bool compact, QWidget *parent)
{
    // The key is the label shown on the tile, so a label changed below has to be changed here too;
    // otherwise its tooltip is merely the label again. The table is built once, on the first call.
    static const QHash<QString, QString> explanation{
        {QStringLiteral("Offene Anfragen"), QStringLiteral("Projekte in einer offenen Anfrage-Phase")},
        {QStringLiteral("Buchungen"), QStringLiteral("Projekte in der Phase „Gebucht“")},
        {QStringLiteral("Umsatz in Arbeit"),
         QStringLiteral("Summe der Projektpreise aller gebuchten, noch nicht abgeschlossenen Projekte")},
        {QStringLiteral("Offene Aufgaben"), QStringLiteral("Aufgaben, die noch nicht erledigt sind")}};
    using UI::CountUp;
    const auto &stats = record.stats;
    // Each tile carries its number twice: as finished text and as a raw value with its kind for
    // counting up. The revenue stays in cents in the raw value, so its kind has to be cents, or
    // the count would treat 150000 as a plain number and not as 1500 euros.
    const QList<UI::KPI> tiles{
        {QString::number(stats.openInquiries), QStringLiteral("Offene Anfragen"), QStringLiteral("tray"), std::nullopt,
         std::pair{CountUp::number, double(stats.openInquiries)}},
        {QString::number(stats.bookings), QStringLiteral("Buchungen"), QStringLiteral("calendar.badge.checkmark"),
         std::nullopt, std::pair{CountUp::number, double(stats.bookings)}},
        {UI::Format::price(stats.revenueInProgressCents), QStringLiteral("Umsatz in Arbeit"),
         QStringLiteral("eurosign"), std::nullopt, std::pair{CountUp::cents, double(stats.revenueInProgressCents)}},
        {QString::number(stats.openTasks), QStringLiteral("Offene Aufgaben"), QStringLiteral("checklist"), std::nullopt,
         std::pair{CountUp::number, double(stats.openTasks)}}};
    auto *grid = new UI::KeyFigureGrid(compact ? 2 : 4, parent);
    for (int i = 0; i < tiles.size(); ++i) {
        auto *tile = new UI::KpiTile(tiles.at(i), grid);
        // The second argument is the fallback for a label the table does not know.
        tile->setToolTip(UI::plainToolTip(explanation.value(tiles.at(i).label, tiles.at(i).label)));
        new UI::HoverLift(tile);
        grid->addTile(tile);
        UI::pageEnter(tile, i);
    }
    return grid;
}

// Draws the setup checklist: a progress bar, one row per step and a link that hides it. The
// heading prints the server's two counts as they come, while the bar below limits them to its
// range.
QWidget *onboarding(DashboardModel &model, const Record::OnboardingPayload &onboarding, QWidget *parent)
{
    UI::Card *frame = card(
        QStringLiteral("Einrichtung · %1 von %2 erledigt").arg(onboarding.doneCount).arg(onboarding.total), parent);
    auto *progress = new QProgressBar(frame);
    // The maximum is at least 1 because QProgressBar shows an endless busy animation for a range
    // of 0 to 0. With no steps the range is 0 to 1 and the bar stays empty.
    progress->setRange(0, int(std::max<qint64>(onboarding.total, 1)));
    // The value is held inside the range: 7 done of 5 fills the bar at 5. The upper limit repeats
    // the maximum above, which also keeps it from falling below the lower one, as std::clamp
    // requires.
    progress->setValue(int(std::clamp<qint64>(onboarding.doneCount, 0, std::max<qint64>(onboarding.total, 1))));
    progress->setTextVisible(false);
    progress->setMaximumHeight(8);
    QPalette brand = progress->palette();
    // Only the filled part takes the brand colour, worked out from the bar's own palette.
    brand.setColor(QPalette::Highlight, UI::Color::keldora(brand));
    progress->setPalette(brand);
    progress->setToolTip(
        QStringLiteral("Die meisten Schritte haken sich automatisch ab, sobald du sie erledigt hast. "
                       "Alles andere kannst du selbst abhaken — automatisch erkannte Schritte bleiben gesetzt."));
    frame->body()->addWidget(progress);
    for (const auto &step : onboarding.steps) {
        auto *row = new QWidget(frame);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *box = new QCheckBox(row);
        box->setChecked(step.done);
        box->setToolTip(step.done ? QStringLiteral("Als offen markieren") : QStringLiteral("Als erledigt abhaken"));
        // The step's id serves as object name, so a certain box can be found among the rows.
        box->setObjectName(step.id);
        // The box shows the server's value until the reload brings the new one.
        QObject::connect(box, &QCheckBox::clicked, &model, [&model, box, id = step.id, done = step.done] {
            // The click has already flipped the box, so this puts it back. setChecked does not
            // emit clicked, so the handler does not run again. For an open step, the tick vanishes
            // at once and the model is asked to set the step to done.
            box->setChecked(done);
            model.tickStep(id, !done);
        });
        line->addWidget(box, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        QLabel *title = UI::PageParts::paragraph(step.title, row);
        QFont font = title->font();
        // Set from the step's state in both directions, so a finished title is struck through and
        // an open one is not.
        font.setStrikeOut(step.done);
        title->setFont(font);
        column->addWidget(title);
        column->addWidget(UI::captionLabel(step.description, row));
        line->addLayout(column, 1);
        const DashboardTexts::StepTarget target = DashboardTexts::stepTarget(step.href, KeldoraKit::Config::server());
        // The button needs a step still to be done and a target offered to a user with these
        // settings rights; otherwise the row has just the box and its texts.
        if (!step.done && DashboardTexts::offersTarget(target, model.app().settingsRights())) {
            auto *go = new QPushButton(UI::literalTitle(step.cta), row);
            go->setIcon(UI::AppSymbol::icon(QStringLiteral("arrow.right.circle"), 12, {QPalette::ButtonText, go}));
            QObject::connect(go, &QPushButton::clicked, &model, [&model, target] {
                NavigationContext &app = model.app();
                // The target is a variant, so at most one of these branches runs, and a target of
                // none of these kinds does nothing.
                if (const auto *settings = std::get_if<DashboardTexts::SettingsTarget>(&target)) {
                    // The pane is chosen before the overlay is shown, so the settings open on it
                    // and not first on another one.
                    app.setSettingsPane(settings->pane);
                    app.setShown(NavigationContext::Overlay::settings, true);
                } else if (const auto *item = std::get_if<NewItem>(&target)) {
                    app.setNewItem(*item);
                } else if (const auto *section = std::get_if<SidebarItem>(&target)) {
                    app.setSection(*section);
                } else if (const auto *browser = std::get_if<DashboardTexts::BrowserTarget>(&target)) {
                    UI::Desktop::open(browser->url);
                }
            });
            line->addWidget(go, 0, Qt::AlignTop);
        }
        frame->body()->addWidget(row);
    }
    QPushButton *hide = UI::linkButton(QStringLiteral("Ausblenden"), frame);
    hide->setToolTip(QStringLiteral("Einrichtungs-Checkliste ausblenden"));
    // The card stays in place after the click; taking it away is left to the model and whoever
    // rebuilds the dashboard.
    QObject::connect(hide, &QPushButton::clicked, &model, [&model] { model.dismissOnboarding(); });
    frame->body()->addWidget(hide, 0, Qt::AlignLeft);
    return frame;
}

} // namespace Keldora::DashboardCards
