// The contact list's sort of 10,000 contacts: by name in the German collation (umlauts, case and
// digit runs as a German reader expects them), and by number of projects with the name breaking ties.
#include "Screens/Contacts/ContactRow.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

const QList<Keldora::ContactRow> &contacts()
{
    static const QList<Keldora::ContactRow> rows = [] {
        const QStringList first{QStringLiteral("Anna"), QStringLiteral("Özlem"), QStringLiteral("jonas"),
                                QStringLiteral("Ärzte-Team"), QStringLiteral("Björn"), QStringLiteral("Studio"),
                                QStringLiteral("Zoë"), QStringLiteral("Émile")};
        const QStringList last{QStringLiteral("Müller"), QStringLiteral("Schäfer"), QStringLiteral("Weiß"),
                               QStringLiteral("van Beek"), QStringLiteral("Nguyen"), QStringLiteral("Öztürk")};
        QList<Keldora::ContactRow> made;
        made.reserve(10'000);
        for (int i = 0; i < 10'000; ++i) {
            made.append({.id = i,
                         .name = QStringLiteral("%1 %2 %3").arg(first[(i * 7) % first.size()], last[(i * 13) % last.size()])
                                     .arg((i * 7919) % 10'000),
                         .projectCount = (i * 31) % 17});
        }
        return made;
    }();
    return rows;
}

void sortByName(benchmark::State &state)
{
    const QList<Keldora::ContactSortKey> keys{{Keldora::ContactColumn::name, Qt::AscendingOrder}};
    for (auto _ : state)
        benchmark::DoNotOptimize(Keldora::sortedPositions(contacts(), keys));
}
BENCHMARK(sortByName)->Unit(benchmark::kMillisecond);

void sortByProjectsThenName(benchmark::State &state)
{
    const QList<Keldora::ContactSortKey> keys{{Keldora::ContactColumn::projects, Qt::DescendingOrder},
                                              {Keldora::ContactColumn::name, Qt::AscendingOrder}};
    for (auto _ : state)
        benchmark::DoNotOptimize(Keldora::sortedPositions(contacts(), keys));
}
BENCHMARK(sortByProjectsThenName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
