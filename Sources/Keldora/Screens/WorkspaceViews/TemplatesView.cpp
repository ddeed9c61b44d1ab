#include "Screens/WorkspaceViews/TemplatesView.h"

#include "ApplicationModel/SessionContext.h"
#include "UI/SegmentedPicker.h"
#include "Screens/Templates/TemplateLibrary.h"
#include "Sheets/MoreSheets/ChecklistEditorSheet.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/ScreenTitle.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/TaskTemplates.h"
#include "KeldoraAPI/Operations/Templates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace Keldora {

struct TemplatesPage {
    Operations::TemplatesPage::OutputOk::Body::JsonPayload::ResultPayload result;
};

namespace {

const QString templatesTabKey = QStringLiteral("templates.tab");

using TaskTemplate = Operations::TemplatesPage::OutputOk::Body::JsonPayload::ResultPayload::TaskTemplatesPayloadPayload;

QCoro::Task<TemplatesPage> loadTemplatesPage(Client &api)
{
    auto loading = api.templatesPage(Operations::TemplatesPage::Input{});
    const auto output = co_await std::move(loading);
    co_return TemplatesPage{output.ok().body.json().result};
}

QCoro::Task<> deleteChecklist(Client &api, qint64 id)
{
    Operations::TaskTemplatesDelete::Input input;
    input.body.payload = {.id = id};
    auto deleting = api.taskTemplatesDelete(std::move(input));
    const auto output = co_await std::move(deleting);
    output.ok();
}

// What `build` makes, in `scroll`, made frameless, with the hub's margins.
template <class Scroll>
Scroll *paddedScroll(Scroll *scroll, const std::function<QWidget *(QWidget *canvas)> &build)
{
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *canvas = new QWidget(scroll);
    auto *margins = new QVBoxLayout(canvas);
    margins->setContentsMargins(24, 24, 24, 24);
    margins->addWidget(build(canvas), 1);
    scroll->setWidget(canvas);
    return scroll;
}

ChecklistDraft draftOf(const TaskTemplate &checklist)
{
    QList<ChecklistDraft::Item> items;
    for (const auto &item : checklist.items)
        items.append({item.title, qint64(std::trunc(item.offsetDays))});
    return ChecklistDraft::editing(checklist.id, checklist.name, items);
}

// A checklist's row: opens its editor, and its context menu deletes it. Its actions belong to `view`,
// which outlives the row.
QWidget *checklistRow(SessionContext &model, QWidget *view, const TaskTemplate &checklist, QWidget *parent)
{
    QStringList titles;
    for (const auto &item : checklist.items)
        titles.append(item.title);
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("checklist"));
    button->setFlat(true);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *lines = new QVBoxLayout(button);
    lines->setContentsMargins(8, 6, 8, 6);
    lines->setSpacing(2);
    lines->addWidget(UI::plainLabel(checklist.name, button));
    QLabel *caption = UI::captionLabel(checklistCaption(titles), button);
    caption->setToolTip(UI::plainToolTip(titles.join(u'\n')));
    lines->addWidget(caption);
    button->setMinimumHeight(lines->sizeHint().height());
    const ChecklistDraft draft = draftOf(checklist);
    QObject::connect(button, &QPushButton::clicked, view,
                     [&model, view, draft] { openChecklistEditorSheet(model, draft, view); });
    QObject::connect(button, &QWidget::customContextMenuRequested, view,
                     [&model, view, button, id = checklist.id](const QPoint &at) {
                         const UI::Trigger trigger =
                             UI::Trigger::row(QStringLiteral("checklists"), QStringLiteral("checklist:%1").arg(id));
                         UI::Menu *menu = UI::windowMenu(*view);
                         QAction *remove = menu->entry(QStringLiteral("Löschen"), view, [&model, trigger, id] {
                             UI::perform(model, trigger, [&model, id] { return deleteChecklist(model.api(), id); });
                         });
                         remove->setEnabled(!trigger.running());
                         menu->popup(button->mapToGlobal(at));
                     });
    return button;
}

} // namespace

QString checklistCaption(const QStringList &titles)
{
    return titles.mid(0, 4).join(QStringLiteral(", "));
}

TemplatesView::TemplatesView(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_tabs(nullptr)
    , m_pages(nullptr)
    , m_loader(nullptr)
{
    setWindowTitle(QStringLiteral("Meine Vorlagen"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(UI::screenTitle(QStringLiteral("Meine Vorlagen"), bar));
    row->addStretch(1);
    m_tabs = new UI::SegmentedPicker({QStringLiteral("Vorlagen"), QStringLiteral("Aufgaben-Vorlagen")},
                                     QStringLiteral("Bereich"), QStringLiteral("Bereich wählen"), bar);
    m_tabs->setObjectName(QStringLiteral("templatesTab"));
    m_tabs->setCurrent(libraryTab() ? 0 : 1);
    connect(m_tabs, &UI::SegmentedPicker::chosen, this, [this](int index) { setLibraryTab(index == 0); });
    row->addWidget(m_tabs);
    row->addStretch(1);

    // The library loads itself and keeps its search, filter and open editors over every reload; the
    // checklists come from templates.page.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(library());
    auto *loader = new UI::Loadable<TemplatesPage>(
        model, &loadTemplatesPage, [this](QWidget *host) { return content(host); }, QStringLiteral("TemplatesPage"),
        m_pages);
    loader->loadAgainOnChangeOf({"templates", "taskTemplates", "questionnaires", "forms"});
    m_loader = loader;
    m_pages->addWidget(loader);
    m_pages->setCurrentIndex(libraryTab() ? 0 : 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);
}

bool TemplatesView::libraryTab() const
{
    return QSettings().value(templatesTabKey, QStringLiteral("vorlagen")).toString() == u"vorlagen";
}

void TemplatesView::setLibraryTab(bool library)
{
    QSettings().setValue(templatesTabKey, library ? QStringLiteral("vorlagen") : QStringLiteral("aufgaben"));
    m_tabs->setCurrent(library ? 0 : 1);
    m_pages->setCurrentIndex(library ? 0 : 1);
}

QWidget *TemplatesView::library()
{
    return paddedScroll(new QScrollArea(this),
                        [this](QWidget *canvas) { return Templates::templateLibrary(m_model, canvas); });
}

UI::PartsView<TemplatesPage, QScrollArea> *TemplatesView::content(QWidget *host)
{
    auto *scroll = new UI::PartsView<TemplatesPage, QScrollArea>(host);
    return paddedScroll(scroll,
                        [this, &parts = scroll->parts()](QWidget *canvas) { return checklists(parts, canvas); });
}

QWidget *TemplatesView::checklists(UI::ValueParts<TemplatesPage> &parts, QWidget *parent)
{
    QVBoxLayout *rows = nullptr;
    QWidget *column = UI::PageParts::column(parent, rows, 8);
    column->setObjectName(QStringLiteral("checklists"));
    rows->addWidget(UI::PageParts::medium(QStringLiteral("Aufgaben-Vorlagen"), column));
    rows->addWidget(
        parts.shownWhile([](const TemplatesPage &page) { return page.result.taskTemplates.isEmpty(); },
                         UI::PageParts::secondary(QStringLiteral("Noch keine Aufgaben-Vorlagen."), column)));
    UI::RowColumn *list = parts.rows(
        [](const TemplatesPage &page) { return page.result.taskTemplates; },
        [](const TaskTemplate &checklist) { return checklist.id; },
        [this](const TaskTemplate &checklist, QWidget *row) { return checklistRow(m_model, this, checklist, row); },
        column);
    list->setSpacing(8);
    rows->addWidget(list);
    QPushButton *create = UI::PageParts::button(QStringLiteral("Aufgaben-Vorlage anlegen …"), QStringLiteral("plus"),
                                                QStringLiteral("Neue Checkliste von Aufgaben"), column);
    create->setObjectName(QStringLiteral("newChecklist"));
    connect(create, &QPushButton::clicked, this, [this] { openChecklistEditorSheet(m_model, ChecklistDraft{}, this); });
    rows->addWidget(create, 0, Qt::AlignLeft);
    rows->addStretch(1);
    return column;
}

} // namespace Keldora
