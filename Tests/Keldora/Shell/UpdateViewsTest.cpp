// The window's views over the self-updating: the menu command, the screen that asks for a newer version
// and the settings section, without a feed and with one whose check runs one at a time.
#include "../ApplicationModel/FixedReplyServer.h"
#include "../ApplicationModel/UpdaterFixture.h"
#include "Support/EventTurns.h"

#include "ApplicationModel/AppUpdater.h"
#include "ApplicationModel/HelpLinks.h"
#include "ApplicationModel/UpdateFeedChecker.h"
#include "Shell/UpdateCommands.h"
#include "Shell/UpdateRequiredView.h"
#include "Shell/UpdateSettingsSection.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::FixedReplyServer;
using Outcome = UpdateFeedChecker::Outcome;

namespace {

using UpdateViews = KeldoraTest::UpdaterFixture;

TEST_F(UpdateViews, WithoutFeedNothingCanBeChosen)
{
    AppUpdater updater(&m_network, QUrl(), {});

    const UpdateCommands command(updater);
    EXPECT_EQ(command.text(), QStringLiteral("Nach Updates suchen …"));
    EXPECT_FALSE(command.isEnabled());

    const UpdateRequiredView screen(QStringLiteral("1.4.0"), QStringLiteral("1.5-rc"), updater);
    EXPECT_FALSE(screen.updateButton()->isEnabled());
    EXPECT_EQ(screen.updateButton()->text(), QStringLiteral("Jetzt aktualisieren"));
    for (const QAbstractButton *button : screen.findChildren<QAbstractButton *>())
        EXPECT_FALSE(button->isEnabled()); // no enabled control at all
    const auto *description = screen.findChild<QLabel *>(QStringLiteral("description"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(),
              QStringLiteral("Diese Version von keldora (1.4.0) wird nicht mehr unterstützt. "
                             "Bitte aktualisiere auf Version 1.5-rc oder neuer.\n\n"
                             "Installiere die neue Version über die Paketverwaltung deines "
                             "Systems oder von der Download-Seite: ")
                  + HelpLinks::download().toString());
    EXPECT_EQ(HelpLinks::download().path(), QStringLiteral("/download"));

    const UpdateSettingsSection section(updater);
    EXPECT_EQ(section.title(), QStringLiteral("App-Updates"));
    EXPECT_EQ(section.checkButton(), nullptr);
    ASSERT_NE(section.footer(), nullptr);
    EXPECT_EQ(section.footer()->text(), QStringLiteral("Updates sind nur in der installierten App verfügbar."));
}

TEST_F(UpdateViews, WithFeedChecksOneAtATime)
{
    const FixedReplyServer feed(404, "", std::chrono::milliseconds(100)); // nothing to open
    AppUpdater updater(&m_network, feed.url(QStringLiteral("/feed.json")), [](const QUrl &) { return true; });
    ASSERT_NE(updater.controller(), nullptr);
    EXPECT_TRUE(updater.canCheck());

    UpdateCommands command(updater);
    const UpdateRequiredView screen(QStringLiteral("1.4.0"), QStringLiteral("1.5"), updater);
    const UpdateSettingsSection section(updater);
    EXPECT_TRUE(screen.updateButton()->isEnabled());
    EXPECT_EQ(section.footer(), nullptr);
    ASSERT_NE(section.checkButton(), nullptr);
    EXPECT_EQ(section.checkButton()->text(), QStringLiteral("Jetzt nach Updates suchen …"));

    QSignalSpy told(&updater, &AppUpdater::told);
    QSignalSpy outcomes(updater.controller(), &UpdateFeedChecker::checked);
    KeldoraTest::choose(command);
    EXPECT_FALSE(updater.canCheck());
    EXPECT_FALSE(command.isEnabled());
    EXPECT_FALSE(section.checkButton()->isEnabled());
    updater.checkForUpdates(); // while one runs: ignored
    ASSERT_TRUE(outcomes.wait(5'000));
    EXPECT_EQ(outcomes.takeFirst().at(0).value<Outcome>(), Outcome::failed);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).toString(), QStringLiteral("Suche nach Updates fehlgeschlagen"));
    EXPECT_EQ(told.at(0).at(1).toString(),
              QStringLiteral("Ob es eine neue Version gibt, ließ sich gerade nicht "
                             "herausfinden. Bitte versuche es später noch einmal."));
    EXPECT_TRUE(updater.canCheck());
    EXPECT_TRUE(command.isEnabled());
    EXPECT_TRUE(section.checkButton()->isEnabled());
    EXPECT_EQ(feed.seen().size(), 1u);
    EXPECT_EQ(feed.seen()[0].target, "/feed.json");
}

} // namespace
