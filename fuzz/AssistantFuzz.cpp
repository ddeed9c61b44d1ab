// The assistant's answer as it streams in: each line parsed as an event and applied to a panel's
// state, then the finished text split at its block of actions, each action worded, and the text's
// markdown and inline runs.
#include "FuzzInput.h"

#include "KeldoraKit/KeldoAI/KeldoAIActions.h"
#include "KeldoraKit/KeldoAI/KeldoAIMarkdown.h"
#include "KeldoraKit/KeldoAI/KeldoAIStreamState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace KeldoraKit::KeldoAI;
    StreamState state;
    const StreamState::Run run = state.begin();
    for (const QByteArrayView line : KeldoraFuzz::bytes(data, size).toByteArray().split('\n')) {
        if (const auto event = parse(line))
            state.apply(run, *event);
    }
    const QString answer = state.text();
    (void)state.finish(run);

    const SplitAnswer split = splitActions(answer);
    for (const auto &action : split.actions) {
        (void)label(action);
        (void)describe(action);
        (void)symbol(action);
    }
    for (const MarkdownBlock &block : markdownBlocks(split.text)) {
        for (const QString &line : block.lines)
            (void)inlineRuns(line);
    }
    for (const InlineRun &inline_ : inlineRuns(answer)) {
        if (!inline_.link.isEmpty())
            (void)linkTarget(inline_.link);
    }
    return 0;
}
