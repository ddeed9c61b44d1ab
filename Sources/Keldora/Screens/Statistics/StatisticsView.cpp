#include "StatisticsView.h"

#include "UI/KeyFigureGrid.h"
#include "UI/KpiTile.h"
#include "Screens/Statistics/StatisticsScreenModel.h"
#include "Screens/Statistics/StatsCharts.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/ChosenFile.h"
#include "UI/DayPicker.h"
#include "UI/ElidedLabel.h"
#include "UI/FlowLayout.h"
#include "UI/Format.h"
#include "UI/Menu.h"
#include "UI/SmallViews.h"
#include "UI/WaitingFileDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

using namespace Statistics;

namespace {

StatisticsView::ChooseFile &installedChooser()
{
    static StatisticsView::ChooseFile choose;
    return choose;
}

void save(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> failure = UI::saveChosenFile(path, bytes))
        UI::Alerts::show(QStringLiteral("Die Datei konnte nicht gesichert werden."), *failure);
}

// The export is made when it is asked for and saved wherever the user chose, also once a reload has
// replaced the view meanwhile. A typed day of the period that names no day is said, and nothing is
// exported for the days the field had.
void saveAs(const QByteArray &bytes, const QString &name, const QString &filter, QWidget *parent)
{
    if (UI::alertRefusedTypedDate(*parent))
        return;
    if (installedChooser()) {
        if (const std::optional<QString> path = installedChooser()(name, filter); path && !path->isEmpty())
            save(*path, bytes);
        return;
    }
    UI::askForFileToSave(parent, QStringLiteral("Exportieren"), name, filter, qApp,
                         [bytes](const QString &path) { save(path, bytes); });
}

const QHash<QString, QString> &kpiHelp()
{
    static const QHash<QString, QString> help{
        {QStringLiteral("Anfragen"), QStringLiteral("Neue Projekte im Zeitraum (nach Filtern)")},
        {QStringLiteral("Buchungen"), QStringLiteral("Davon gebuchte Projekte")},
        {QStringLiteral("Buchungsquote"), QStringLiteral("Anteil der Anfragen, die gebucht wurden")},
        {QStringLiteral("Umsatz (gebucht)"),
         QStringLiteral("Summe der Projektpreise aller gebuchten Anfragen im Zeitraum")},
        {QStringLiteral("Ø Umsatz / Kunde"),
         QStringLiteral("Gebuchter Umsatz geteilt durch die Zahl der buchenden Kunden")},
        {QStringLiteral("Rechnungen bezahlt"), QStringLiteral("Bruttosumme der bezahlten Rechnungen im Zeitraum")},
        {QStringLiteral("Termine"), QStringLiteral("Termine im Zeitraum")},
        {QStringLiteral("E-Mails"), QStringLiteral("Gesendete (↑) und empfangene (↓) E-Mails im Zeitraum")}};
    return help;
}

QToolButton *menuButton(const QString &text, const QString &symbol, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tooltip);
    if (!symbol.isEmpty())
        button->setIcon(UI::AppSymbol::icon(symbol, 13, {QPalette::ButtonText, parent}));
    button->setToolButtonStyle(symbol.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    UI::buttonMenu(*button);
    return button;
}

UI::Card *chartCard(const QString &title, QWidget *content, QWidget *parent)
{
    auto *card = new UI::Card(title, parent);
    card->body()->setSpacing(12);
    card->body()->addWidget(content);
    return card;
}

QWidget *breakdownTable(const StatsModel &m, const QString &dimension, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (m.breakdown.isEmpty())
        column->addWidget(UI::captionLabel(QStringLiteral("Keine Daten im Zeitraum."), box));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(6);
    const QStringList header{dimension, QStringLiteral("Anfragen"), QStringLiteral("Buchungen"),
                             QStringLiteral("Quote"), QStringLiteral("Umsatz")};
    for (int c = 0; c < header.size(); ++c)
        grid->addWidget(UI::captionLabel(header.at(c), box), 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    int r = 1;
    for (const StatsModel::Row &row : m.breakdown) {
        const QStringList cells{row.label, QString::number(row.anfragen), QString::number(row.buchungen),
                                QString::number(quote(row.buchungen, row.anfragen)) + QStringLiteral(" %"),
                                UI::Format::price(row.umsatzCents)};
        for (int c = 0; c < cells.size(); ++c) {
            // The dimension's name from outside ends in "…" where the column has not the room.
            QLabel *cell = c == 0 ? new UI::ElidedLabel(cells.at(c), box) : UI::plainLabel(cells.at(c), box);
            if (c == 3)
                cell->setToolTip(QStringLiteral("Buchungsquote: Buchungen je Anfrage"));
            grid->addWidget(cell, r, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
        ++r;
    }
    grid->setColumnStretch(0, 1);
    column->addLayout(grid);
    return box;
}

} // namespace

void StatisticsView::installChooser(ChooseFile choose)
{
    installedChooser() = std::move(choose);
}

StatisticsView::StatisticsView(StatisticsScreenModel &screen, QWidget *parent)
    : QWidget(parent)
    , m_screen(&screen)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    m_column->addWidget(controls());
    m_filterBar = filters();
    m_column->addWidget(m_filterBar);
    m_note = new QLabel(this);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_column->addWidget(m_note);
    connect(m_screen, &StatisticsScreenModel::changed, this, &StatisticsView::refresh);
    refresh();
}

QWidget *StatisticsView::controls()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new UI::AppSymbol(QStringLiteral("chart.bar.xaxis"), 15, bar);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *title = new QLabel(QStringLiteral("Statistik"), bar);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setWeight(QFont::Medium);
    title->setFont(font);
    row->addWidget(title, 0, Qt::AlignTop);
    // The controls wrap into further rows where the screen is too narrow for one.
    auto *choices = new QWidget(bar);
    auto *flow = new UI::FlowLayout(12, choices);
    row->addWidget(choices, 1);

    m_period = new QComboBox(bar);
    for (Period period : allPeriods())
        m_period->addItem(text(period), int(period));
    m_period->setCurrentIndex(int(m_screen->period()));
    m_period->setToolTip(QStringLiteral("Zeitraum der Auswertung"));
    connect(m_period, &QComboBox::activated, this, [this](int index) { m_screen->setPeriod(Period(index)); });
    flow->addWidget(m_period);
    m_from = UI::dayPicker(m_screen->customFrom(), bar);
    m_from->setToolTip(QStringLiteral("Von"));
    connect(m_from, &QDateEdit::dateChanged, m_screen, &StatisticsScreenModel::setCustomFrom);
    flow->addWidget(m_from);
    m_to = UI::dayPicker(m_screen->customTo(), bar);
    m_to->setToolTip(QStringLiteral("Bis"));
    connect(m_to, &QDateEdit::dateChanged, m_screen, &StatisticsScreenModel::setCustomTo);
    flow->addWidget(m_to);

    m_dimension = new QComboBox(bar);
    for (Dimension dimension : allDimensions())
        m_dimension->addItem(text(dimension), int(dimension));
    m_dimension->setToolTip(QStringLiteral("Merkmal für Aufschlüsselung und Tabelle"));
    connect(m_dimension, &QComboBox::activated, this, [this](int index) { m_screen->setDimension(Dimension(index)); });
    flow->addWidget(m_dimension);

    QToolButton *sections = menuButton(QStringLiteral("Bereiche"), QStringLiteral("square.grid.2x2"),
                                       QStringLiteral("Angezeigte Bereiche wählen"), bar);
    for (Section section : allSections()) {
        UI::buttonMenu(*sections)->toggle(text(section), m_screen->sections().contains(section), m_screen,
                                          [this, section](bool on) { m_screen->setSection(section, on); });
    }
    flow->addWidget(sections);

    m_filterButton = new QToolButton(bar);
    m_filterButton->setText(QStringLiteral("Filter"));
    m_filterButton->setIcon(
        UI::AppSymbol::icon(QStringLiteral("line.3.horizontal.decrease.circle"), 13, {QPalette::ButtonText, bar}));
    m_filterButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_filterButton, &QToolButton::clicked, this,
            [this] { m_screen->setShowsFilters(!m_screen->showsFilters()); });
    flow->addWidget(m_filterButton);

    QToolButton *exporting = menuButton(QStringLiteral("Exportieren"), QStringLiteral("square.and.arrow.up"),
                                        QStringLiteral("Als Excel-Tabelle (CSV) oder PDF-Report exportieren"), bar);
    UI::buttonMenu(*exporting)->entry(QStringLiteral("Excel-Tabelle (CSV) …"), this, [this] {
        saveAs(m_screen->csv(), QStringLiteral("Statistik.csv"), QStringLiteral("CSV-Tabelle (*.csv)"), this);
    });
    UI::buttonMenu(*exporting)->entry(QStringLiteral("PDF-Report …"), this, [this] {
        saveAs(m_screen->pdf(), QStringLiteral("Statistik.pdf"), QStringLiteral("PDF-Dokument (*.pdf)"), this);
    });
    flow->addWidget(exporting);
    return bar;
}

QWidget *StatisticsView::filters()
{
    class Panel : public UI::Card {
    public:
        Panel(QWidget *parent)
            : UI::Card(QString(), parent)
        {
            titleLabel()->hide();
        }
    };
    auto *panel = new Panel(this);
    auto *row = new UI::FlowLayout(12);
    panel->body()->addLayout(row);
    struct Filter {
        QString title;
        QSet<QString> StatsFilters::*set;
        QList<FilterOption> options;
    };
    const QList<Filter> menus{{QStringLiteral("Kategorie"), &StatsFilters::cats, m_screen->categoryOptions()},
                              {QStringLiteral("Status"), &StatsFilters::stats, m_screen->statusOptions()},
                              {QStringLiteral("Herkunft"), &StatsFilters::srcs, m_screen->sourceOptions()},
                              {QStringLiteral("Paket"), &StatsFilters::pkgs, m_screen->packageOptions()}};
    for (const Filter &filter : menus) {
        QToolButton *button = menuButton(filter.title, QString(), QString(), panel);
        button->setObjectName(filter.title);
        for (const FilterOption &option : filter.options) {
            QAction *toggle = UI::buttonMenu(*button)->toggle(
                UI::literalTitle(option.label), false, m_screen,
                [this, set = filter.set, key = option.key](bool on) { m_screen->setFilter(set, key, on); });
            toggle->setData(option.key);
        }
        m_filterMenus.append({button, filter.set, filter.title});
        row->addWidget(button);
    }
    auto *priceMin = new QLineEdit(panel);
    priceMin->setPlaceholderText(QStringLiteral("Preis ab €"));
    priceMin->setToolTip(QStringLiteral("Nur Projekte ab diesem Preis (in €)"));
    priceMin->setFixedWidth(90);
    connect(priceMin, &QLineEdit::textEdited, m_screen, &StatisticsScreenModel::setPriceMin);
    row->addWidget(priceMin);
    auto *priceMax = new QLineEdit(panel);
    priceMax->setPlaceholderText(QStringLiteral("Preis bis €"));
    priceMax->setToolTip(QStringLiteral("Nur Projekte bis zu diesem Preis (in €)"));
    priceMax->setFixedWidth(90);
    connect(priceMax, &QLineEdit::textEdited, m_screen, &StatisticsScreenModel::setPriceMax);
    row->addWidget(priceMax);
    m_reset = new QPushButton(QStringLiteral("Zurücksetzen"), panel);
    m_reset->setToolTip(QStringLiteral("Alle Filter zurücksetzen"));
    connect(m_reset, &QPushButton::clicked, m_screen, &StatisticsScreenModel::resetFilters);
    row->addWidget(m_reset);
    m_priceMin = priceMin;
    m_priceMax = priceMax;
    m_priceMessage = new QLabel(panel);
    m_priceMessage->setObjectName(QStringLiteral("priceMessage"));
    m_priceMessage->setWordWrap(true);
    panel->body()->addWidget(m_priceMessage);
    return panel;
}

void StatisticsView::refresh()
{
    m_period->setCurrentIndex(int(m_screen->period()));
    m_dimension->setCurrentIndex(int(m_screen->dimension()));
    const bool custom = m_screen->period() == Period::custom;
    m_from->setVisible(custom);
    m_to->setVisible(custom);
    m_filterBar->setVisible(m_screen->showsFilters());
    m_filterButton->setToolTip(m_screen->showsFilters() ? QStringLiteral("Filter ausblenden")
                                                        : QStringLiteral("Filter einblenden"));
    m_reset->setEnabled(!m_screen->filters().isEmpty());
    for (const FilterMenu &menu : std::as_const(m_filterMenus)) {
        const QSet<QString> &selected = m_screen->filters().*menu.set;
        menu.button->setText(selected.isEmpty() ? menu.title
                                                : QStringLiteral("%1 (%2)").arg(menu.title).arg(selected.size()));
        menu.button->setToolTip(
            selected.isEmpty()
                ? QStringLiteral("Nach %1 filtern").arg(menu.title)
                : QStringLiteral("Nach %1 filtern – %2 ausgewählt").arg(menu.title).arg(selected.size()));
        const QList<QAction *> actions = menu.button->menu()->actions();
        for (QAction *action : actions) {
            const QSignalBlocker quiet(action);
            action->setChecked(selected.contains(action->data().toString()));
        }
    }
    // A reset empties the price fields; typing leaves them as they are.
    if (m_priceMin->text() != m_screen->filters().priceMin)
        m_priceMin->setText(m_screen->filters().priceMin);
    if (m_priceMax->text() != m_screen->filters().priceMax)
        m_priceMax->setText(m_screen->filters().priceMax);
    const std::optional<QString> priceMessage = m_screen->filters().priceMessage();
    m_priceMessage->setText(priceMessage.value_or(QString()));
    m_priceMessage->setVisible(priceMessage.has_value());
    const std::optional<QString> note = m_screen->dataset().note();
    m_note->setText(note.value_or(QString()));
    m_note->setVisible(note.has_value());
    rebuildFigures();
}

void StatisticsView::rebuildFigures()
{
    const StatsModel m = m_screen->compute();
    const QSet<Section> &sections = m_screen->sections();
    const QString dimension = text(m_screen->dimension());
    if (m_figures) {
        m_column->removeWidget(m_figures);
        m_figures->hide();
        m_figures->deleteLater();
    }
    auto *figures = new QWidget(this);
    auto *column = new QVBoxLayout(figures);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (sections.contains(Section::kpis)) {
        auto *grid = new UI::KeyFigureGrid(4, figures);
        for (const StatsModel::Kpi &kpi : m.kpis()) {
            auto *tile = new UI::KpiTile({kpi.value, kpi.label, kpi.symbol, std::nullopt, std::nullopt}, grid);
            tile->setToolTip(kpiHelp().value(kpi.label, kpi.label));
            grid->addTile(tile);
        }
        column->addWidget(grid);
    }
    QList<QWidget *> cards;
    if (sections.contains(Section::conversion))
        cards.append(chartCard(
            QStringLiteral("Buchungs-Funnel"),
            Charts::funnel({{QStringLiteral("Anfragen"), m.anfragen}, {QStringLiteral("Buchungen"), m.buchungen}},
                           figures),
            figures));
    if (sections.contains(Section::breakdown)) {
        QList<LabelValue> items;
        for (const StatsModel::Row &row : m.breakdown)
            items.append({row.label, row.anfragen});
        cards.append(
            chartCard(QStringLiteral("Aufschlüsselung nach ") + dimension, Charts::donut(items, figures), figures));
    }
    if (sections.contains(Section::sources))
        cards.append(
            chartCard(QStringLiteral("Herkunft der Anfragen"), Charts::horizontalBars(m.sources, figures), figures));
    if (sections.contains(Section::lost))
        cards.append(
            chartCard(QStringLiteral("Absagegründe"), Charts::horizontalBars(m.lostReasons, figures), figures));
    if (sections.contains(Section::appointments))
        cards.append(
            chartCard(QStringLiteral("Termine · %1").arg(m.appts), Charts::monthBars(m.apptByMonth, figures), figures));
    if (sections.contains(Section::tasks))
        cards.append(chartCard(QStringLiteral("Aufgaben · %1/%2 erledigt").arg(m.tasksDone).arg(m.tasksIn),
                               Charts::horizontalBars(m.tasksByStatus, figures), figures));
    if (sections.contains(Section::messages))
        cards.append(
            chartCard(QStringLiteral("E-Mails & Wörter · %1 Wörter").arg(UI::Format::locale().toString(m.words)),
                      Charts::monthBars(m.msgOutByMonth, figures), figures));
    auto *charts = new QGridLayout;
    charts->setSpacing(16);
    for (int i = 0; i < cards.size(); ++i)
        charts->addWidget(cards.at(i), i / 2, i % 2, Qt::AlignTop);
    charts->setColumnStretch(0, 1);
    charts->setColumnStretch(1, 1);
    column->addLayout(charts);
    if (sections.contains(Section::breakdown))
        column->addWidget(chartCard(QStringLiteral("Aufschlüsselung nach ") + dimension,
                                    breakdownTable(m, dimension, figures), figures));
    if (sections.contains(Section::revenue))
        column->addWidget(
            chartCard(QStringLiteral("Umsatz-Jahresvergleich · %1 / %2").arg(m.thisYear - 1).arg(m.thisYear),
                      Charts::revenueComparison(m, figures), figures));
    m_column->addWidget(figures);
    m_figures = figures;
}

} // namespace Keldora
