// The palette and the quick search sheet each wait a pause of their own after the last key.
#include "../../ApplicationModel/ManualPause.h"
#include "Keldora/ApplicationModel/OfflineModel.h"

#include "Shell/Spotlight/QuickSearchModel.h"
#include "Shell/Spotlight/SpotlightModel.h"

#include <gtest/gtest.h>

using namespace Keldora;
using namespace std::chrono_literals;
using KeldoraTest::ManualPause;

namespace {

// The palette waits 160 ms after the last key, the quick search sheet 200 ms.
TEST(QuickSearchPauses, ThePaletteAndTheSheetWaitTheirOwnPause)
{
    KeldoraTest::OfflineModel model;
    ASSERT_TRUE(model.settled);
    ManualPause paletteTyping;
    SpotlightModel palette(*model, paletteTyping.wait());
    palette.setQuery(QStringLiteral("Anna"));
    EXPECT_EQ(paletteTyping.asked, QList<std::chrono::milliseconds>{160ms});

    ManualPause sheetTyping;
    QuickSearchModel sheet(*model, sheetTyping.wait());
    sheet.setQuery(QStringLiteral("Anna"));
    EXPECT_EQ(sheetTyping.asked, QList<std::chrono::milliseconds>{200ms});
}

} // namespace
