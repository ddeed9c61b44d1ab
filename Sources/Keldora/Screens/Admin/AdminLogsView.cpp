/*
 * Shows one kind of platform log at a time in a read-only table. The picker and setKind() both
 * settle on m_kind, and showKind() then replaces the whole loader, which fetches the rows through
 * AdminCalls::logs() and builds the table with logTable() once it has them. The loader and its
 * table belong to one kind, while the picker and the outer column stay for the view's whole life.
 */
#include "AdminLogsView.h"

#include "UI/ScreenContext.h"
#include "Screens/Admin/AdminCalls.h"
#include "Screens/Admin/LogTableModel.h"
#include "Screens/Admin/PlatformLogs.h"
#include "UI/SegmentedPicker.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/ValueParts.h"
#include "UI/ViewPlace.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using LogRows = QList<Components::Schemas::LogRow>;

// Built once and handed each list of rows: the current cell, the selection and the row at the top
// stay on their log rows.
UI::PartsView<LogRows, QTableView> *logTable(QWidget *parent)
{
    auto *table = new UI::PartsView<LogRows, QTableView>(parent);
    auto *rows = new LogTableModel(table);
    table->setModel(rows);
    // Rows reach the model through this callback alone, so a reload refills the same table instead
    // of making a new one.
    table->parts().onValue([rows](const LogRows &value) { rows->setRows(value); });
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->setTextElideMode(Qt::ElideRight);
    table->verticalHeader()->hide();
    // Room for two wrapped lines and 8 pixels of air: a line spacing of 17 gives rows of 42.
    // Longer text is elided.
    table->verticalHeader()->setDefaultSectionSize(2 * table->fontMetrics().lineSpacing() + 8);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(int(PlatformLogs::Column::time), QHeaderView::Fixed);
    header->resizeSection(int(PlatformLogs::Column::time), 130);
    header->setSectionResizeMode(int(PlatformLogs::Column::workspace), QHeaderView::Fixed);
    header->resizeSection(int(PlatformLogs::Column::workspace), 140);
    header->setSectionResizeMode(int(PlatformLogs::Column::what), QHeaderView::Stretch);
    header->setSectionResizeMode(int(PlatformLogs::Column::details), QHeaderView::Stretch);
    // A cell's text can be copied.
    auto *copy = new QAction(table);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut acts only while the table itself has the focus, so copying in other widgets of
    // the window is left alone.
    copy->setShortcutContext(Qt::WidgetShortcut);
    UI::runChosenLater(*copy, table, [table] {
        if (table->currentIndex().isValid())
            QGuiApplication::clipboard()->setText(table->currentIndex().data().toString());
    });
    table->addAction(copy);
    UI::keepPlaceAcrossResets(*table, LogTableModel::idRole);
    return table;
}

} // namespace

AdminLogsView::AdminLogsView(UI::ScreenContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_kind(PlatformLogs::kinds().constFirst().value)
{
    // The labels follow the order of PlatformLogs::kinds(), because the chosen index is used to
    // look the kind up in that same list.
    QStringList labels;
    for (const PlatformLogs::Kind &kind : PlatformLogs::kinds())
        labels.append(kind.label);
    m_picker = new UI::SegmentedPicker(labels, QStringLiteral("Art"), QStringLiteral("Art des Protokolls"), this);
    m_picker->setMaximumWidth(420);
    connect(m_picker, &UI::SegmentedPicker::chosen, this,
            [this](int index) { setKind(PlatformLogs::kinds().at(index).value); });
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *pickerRow = new QWidget(this);
    auto *centred = new QHBoxLayout(pickerRow);
    centred->setContentsMargins(12, 12, 12, 12);
    centred->addStretch(1);
    centred->addWidget(m_picker);
    centred->addStretch(1);
    m_column->addWidget(pickerRow);
    showKind();
}

void AdminLogsView::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    // Stored before the picker is moved: should setCurrent() report the choice back, the second
    // setKind() ends at the test above and nothing loads twice.
    m_kind = kind;
    for (int index = 0; index < PlatformLogs::kinds().size(); ++index) {
        if (PlatformLogs::kinds().at(index).value == kind)
            m_picker->setCurrent(index);
    }
    showKind();
}

void AdminLogsView::showKind()
{
    // Null on the first call, where the delete does nothing. Later it takes the old loader out of
    // the column before the new one is added.
    delete m_loader;
    // The request captures its own copy of the kind, so it does not depend on m_kind changing
    // later.
    auto *loader = new UI::Loadable<QList<Components::Schemas::LogRow>>(
        m_model, [kind = m_kind](Client &api) { return AdminCalls::logs(api, kind); },
        [this](QWidget *host) {
            auto *table = logTable(host);
            m_table = table;
            return table;
        },
        QStringLiteral("AdminLogs"), this);
    loader->loadAgainOnChangeOf({"admin"});
    m_loader = loader;
    m_column->addWidget(loader, 1);
}

UI::SegmentedPicker *AdminLogsView::kindPicker() const
{
    return m_picker;
}

UI::LoadableBase *AdminLogsView::loader() const
{
    return m_loader;
}

QTableView *AdminLogsView::table() const
{
    return m_table;
}

} // namespace Keldora
