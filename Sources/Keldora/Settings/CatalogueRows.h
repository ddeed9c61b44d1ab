#pragma once

#include "Settings/CatalogueRules.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Schemas/Settings.h"

#include <QList>
#include <QVBoxLayout>
#include <QtGlobal>

#include <functional>
#include <memory>

class QLabel;
class QString;
class QWidget;

namespace Keldora {

namespace UI {
class Menu;
}

// A stage's or category's row: its colour dot, its label (with a caption under it when `caption`
// is not empty) and its actions button, whose menu is handed back in `menu`; `captionView` is set only
// where there is a caption.
QWidget *catalogueRow(const QString &color, const QString &label, const QString &caption, const QString &menuTip,
                      UI::Menu *&menu, QWidget *parent, QLabel **labelView = nullptr, QLabel **captionView = nullptr);
// The moves a row's place allows, read when asked.
using MovesOf = std::function<MoveChoices()>;

// "Bearbeiten …", then "Nach oben" and "Nach unten" where the row can move (-1 up, 1 down): offered as
// `moves` tells each time the menu opens, so that a row whose place another row changed keeps its
// menu, open or not.
void addEditAndMoves(UI::Menu *menu, MovesOf moves, const std::function<void()> &edit,
                     const std::function<void(int direction)> &move);

// The rows of a catalogue in `section`, one for each of `recordsOf(settings)`, kept by id and made by
// `row` from the record and the moves its place allows, built anew only when the record changed.
template <class Record>
void addPlacedRows(QVBoxLayout &section, UI::ValueParts<Components::Schemas::Settings> &parts,
                   QList<Record> (*recordsOf)(const Components::Schemas::Settings &settings),
                   std::function<QWidget *(const Record &record, MovesOf moves, QWidget *parent)> row, QWidget *parent)
{
    // The ids in their order, taken before the rows take the records.
    auto order = std::make_shared<QList<qint64>>();
    parts.onValue([order, recordsOf](const Components::Schemas::Settings &settings) {
        order->clear();
        for (const Record &record : recordsOf(settings))
            order->append(record.id);
    });
    // A row shows no place of its own (its moves read `order` when asked), so that a row moved past
    // another leaves that one as it is, an open menu of it included.
    const auto placeless = [recordsOf](const Components::Schemas::Settings &settings) {
        QList<Record> records = recordsOf(settings);
        for (Record &record : records)
            record.position = 0;
        return records;
    };
    UI::RowColumn *rows = parts.rows(
        placeless, [](const Record &record) { return record.id; },
        [order, row = std::move(row)](const Record &record, QWidget *rowParent) {
            return row(
                record,
                [order, id = record.id] {
                    const qsizetype index = order->indexOf(id);
                    return index < 0 ? MoveChoices{} : moveChoices(index, order->size());
                },
                rowParent);
        },
        parent);
    rows->setSpacing(section.spacing());
    section.addWidget(rows);
}

} // namespace Keldora
