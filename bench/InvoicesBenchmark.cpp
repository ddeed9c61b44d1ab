// Offers and invoices in bulk: the list of 5,000 documents filled into its model and scrolled a page at
// a time (the table paints its cells, no widget per row), and a document's detail with 200 positions
// built and laid out in one pass.
#include "Keldora/ApplicationModel/ModelParts.h"

#include "Screens/Invoices/InvoiceDetailView.h"
#include "Screens/Invoices/InvoiceListModel.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>

#include <benchmark/benchmark.h>

using namespace Keldora;
using Document = Components::Schemas::InvoiceDetail;

namespace {

Document document(int i, int items)
{
    Document d;
    d.id = i + 1;
    d._type = i % 3 ? Document::_TypePayload::rechnung : Document::_TypePayload::angebot;
    d.kind = i % 7 == 0 ? Document::KindPayload::anzahlung : Document::KindPayload::standard;
    d.status = Document::StatusPayload(i % 6);
    d.number = i % 5 ? QStringLiteral("RE-2025-%1").arg(i, 4, 10, QLatin1Char('0')) : QString();
    d.overdue = i % 11 == 0;
    d.contact = Document::ContactPayload{i, QStringLiteral("Familie Müller %1").arg(i)};
    d.dueDate = QDateTime(QDate(2025, 1, 1).addDays(i % 400), QTime(0, 0), Qt::UTC);
    d.taxRate = 19;
    for (int line = 0; line < items; ++line) {
        Components::Schemas::InvoiceItem item;
        item.id = line + 1;
        item.name = QStringLiteral("Position %1").arg(line + 1);
        if (line % 2)
            item.description = QStringLiteral("mit einer Beschreibung darunter");
        item.quantityMilli = 1000 + 500 * (line % 3);
        item.unitPriceCents = 1999 + line;
        d.items.append(item);
    }
    d.subtotalCents = d.netCents = d.grossCents = d.payableCents = 150'000 + i;
    return d;
}

void listOf5000ScrolledByPages(benchmark::State &state)
{
    QList<Document> rows;
    rows.reserve(5000);
    for (int i = 0; i < 5000; ++i)
        rows.append(document(i, 0));
    InvoiceListModel model;
    QTableView table;
    table.setModel(&model);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.resize(1100, 800);
    table.show();
    model.setRows(rows);
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        row = (row + 37) % 5000;
        table.scrollTo(model.index(row, 0), QAbstractItemView::PositionAtTop);
        table.viewport()->repaint();
    }
}
BENCHMARK(listOf5000ScrolledByPages)->Unit(benchmark::kMillisecond);

void detailWith200Positions(benchmark::State &state)
{
    KeldoraTest::ModelParts parts;
    const QUrl apiBase(QStringLiteral("http://127.0.0.1:1/api/v1"));
    const auto app = parts.model(apiBase, parts.authClient(apiBase, std::make_shared<KeldoraKit::MemoryTokenStore>()));
    const Document large = document(1, 200);
    for (auto _ : state) {
        QWidget host;
        host.resize(1280, 800);
        auto *content = new InvoiceDetailContent(*app, &host);
        content->showValue(large);
        content->resize(1280, 800);
        host.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(content->grab().cacheKey());
    }
}
BENCHMARK(detailWith200Positions)->Unit(benchmark::kMillisecond);

} // namespace
