#include "InvoiceListModel.h"

#include "Screens/Invoices/InvoiceText.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QApplication>
#include <QPalette>

namespace Keldora {

namespace {

using Document = Components::Schemas::InvoiceDetail;

QString cellText(const Document &row, int column)
{
    switch (column) {
    case InvoiceListModel::document: return InvoiceText::title(row);
    case InvoiceListModel::customer: return row.contact ? row.contact->name : QString();
    case InvoiceListModel::status: return InvoiceText::status(row);
    case InvoiceListModel::due: return UI::Format::calendarDate(row.dueDate);
    case InvoiceListModel::amount:
        return UI::Format::price(row.kind == Document::KindPayload::storno ? row.payableCents : row.grossCents);
    }
    return {};
}

} // namespace

InvoiceListModel::InvoiceListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

InvoiceListModel::~InvoiceListModel() = default;

void InvoiceListModel::setRows(QList<Document> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int InvoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InvoiceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant InvoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Document &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return cellText(row, index.column());
    case Qt::ToolTipRole:
        if (index.column() == document || index.column() == customer)
            return UI::plainToolTip(cellText(row, index.column()));
        return {};
    case Qt::DecorationRole:
        if (index.column() == document && row.overdue) {
            return UI::AppSymbol::icon(QStringLiteral("exclamationmark.circle.fill"), 14,
                                       UI::Color::readableOn(UI::Color::errorTint(), QApplication::palette()));
        }
        return {};
    case Qt::ForegroundRole:
        if (index.column() == status)
            return QApplication::palette().color(QPalette::PlaceholderText);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == amount)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case idRole: return row.id;
    default: return {};
    }
}

QVariant InvoiceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const titles[] = {"Beleg", "Kunde", "Status", "Fällig", "Betrag"};
    return section >= 0 && section < columnCount_ ? QString::fromUtf8(titles[section]) : QVariant();
}

} // namespace Keldora
