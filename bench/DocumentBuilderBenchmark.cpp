// The document builder with 200 blocks: inserting a block after the selected one, moving the
// selected block (each redraws the outline and the inspector) and an edit in the inspector, each up
// to the moment the render request for the debounced preview is ready to go.
#include "Keldora/ApplicationModel/ModelParts.h"

#include "Screens/Templates/DocBlockCatalog.h"
#include "Screens/Templates/DocumentBuilder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace Keldora::Templates;

struct Builder {
    Builder()
    {
        const QUrl apiBase(QStringLiteral("http://127.0.0.1:1/api/v1"));
        app = parts.model(apiBase, parts.authClient(apiBase, std::make_shared<KeldoraKit::MemoryTokenStore>()));
        builder = std::make_unique<DocumentBuilder>(*app);
        Blocks blocks;
        const QList<DocBlockCatalog::Entry> &palette = DocBlockCatalog::palette();
        for (int index = 0; index < 200; ++index)
            blocks.append(DocBlockCatalog::make(palette.at(index % palette.size()).type));
        builder->setBlocks(blocks);
        builder->resize(1400, 900);
        builder->show();
        builder->select(blockId(blocks.at(100)));
        QApplication::processEvents();
    }

    KeldoraTest::ModelParts parts;
    std::unique_ptr<Keldora::AppModel> app;
    std::unique_ptr<DocumentBuilder> builder;
};

void insertInto200Blocks(benchmark::State &state)
{
    Builder fixture;
    for (auto _ : state) {
        fixture.builder->insert(DocBlockCatalog::make(QStringLiteral("text")));
        QApplication::processEvents();
        state.PauseTiming();
        fixture.builder->deleteSelected();
        fixture.builder->select(blockId(fixture.builder->blocks().at(100)));
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(insertInto200Blocks)->Unit(benchmark::kMillisecond);

void moveWithin200Blocks(benchmark::State &state)
{
    Builder fixture;
    int delta = 1;
    for (auto _ : state) {
        fixture.builder->moveSelected(delta);
        QApplication::processEvents();
        delta = -delta;
    }
}
BENCHMARK(moveWithin200Blocks)->Unit(benchmark::kMillisecond);

void renderRequestOf200Blocks(benchmark::State &state)
{
    Builder fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(blocksValue(fixture.builder->blocks()).toJson());
}
BENCHMARK(renderRequestOf200Blocks)->Unit(benchmark::kMillisecond);

} // namespace
