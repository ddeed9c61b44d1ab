#pragma once

// The assistant signed in to the stand-in server, for its tests on the screen and in the window.
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"
#include "Support/ServerSettingScope.h"

#include "Screens/Assistant/AIActionCards.h"
#include "Screens/Assistant/AIStream.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace KeldoraTest {

// Whether the stream came to rest: answered, stopped or failed.
inline bool settled(const Keldora::AIStream &stream)
{
    return QTest::qWaitFor([&] { return !stream.state().busy(); }, 15'000);
}

// Clicks the run button a card has now (cards are drawn anew after each change).
inline void runCard(Keldora::AIActionCards &cards, qsizetype index)
{
    QTest::qWait(0);
    QPushButton *button = cards.runButton(index);
    ASSERT_NE(button, nullptr);
    button->click();
}

class AssistantScreen : public testing::Test {
protected:
    SignedInModel model;
    AlertRecorder alerts;
    const MotionScope still{false};
    const ServerSettingScope serverSetting{model.server().server()};
};

} // namespace KeldoraTest
