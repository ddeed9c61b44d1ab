// The fixed rules the assistant's stand-in writes with: reminders read from a question, and rewrites.
#include "Assistant/AiQuestions.h"
#include "Assistant/AiRewrite.h"
#include "Support/FieldPrinter.h"
#include "Support/Printers.h"

#include <gtest/gtest.h>

using namespace KeldoraServer;

namespace {

struct Reminder {
    const char *question;
    const char *title;
    const char *due; // "" for none
};

void PrintTo(const Reminder &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"question", "title", "due"}, row.question, row.title, row.due);
}

class Reminders : public testing::TestWithParam<Reminder> {};

TEST_P(Reminders, BecomeATaskWithItsDay)
{
    const QDate today(2026, 12, 17);
    const RequestedTask task = requestedTask(QString::fromUtf8(GetParam().question), today);
    EXPECT_EQ(task.title, QString::fromUtf8(GetParam().title));
    EXPECT_EQ(task.due ? task.due->toString(Qt::ISODate) : QString(), QString::fromLatin1(GetParam().due));
}

INSTANTIATE_TEST_SUITE_P(
    Questions, Reminders,
    testing::Values(Reminder{"Erinnere mich morgen daran, die Galerie zu schicken.", "Galerie schicken", "2026-12-18"},
                    Reminder{"Lege eine Aufgabe an: Angebot für Familie Braun nachfassen übermorgen",
                             "Angebot für Familie Braun nachfassen", "2026-12-19"},
                    Reminder{"Neue Aufgabe: Objektive reinigen bis 03.01.", "Objektive reinigen", "2027-01-03"},
                    Reminder{"Erinnere mich am 20.12.2026 an die Steuer", "An die Steuer denken", "2026-12-20"},
                    Reminder{"Erinnere mich an das Album", "An das Album denken", ""},
                    Reminder{"Erinnere mich daran, die Galerie zu schicken, fällig morgen", "Galerie schicken",
                             "2026-12-18"},
                    Reminder{"Aufgabe: die Galerie schicken, fällig am 30.01.", "Galerie schicken", "2027-01-30"},
                    Reminder{"Neue Aufgabe: Album bestellen, spätestens übermorgen", "Album bestellen", "2026-12-19"},
                    Reminder{"todo nächste Woche Speicherkarten bestellen", "Speicherkarten bestellen", "2026-12-24"},
                    Reminder{"Aufgabe: Backup prüfen", "Backup prüfen", ""}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.title); });

struct Rewrite {
    const char *mode;
    const char *text;
    const char *result;
};

void PrintTo(const Rewrite &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"mode", "text", "result"}, row.mode, row.text, row.result);
}

class Rewrites : public testing::TestWithParam<Rewrite> {};

TEST_P(Rewrites, FollowTheirMode)
{
    EXPECT_EQ(rewritten(QString::fromUtf8(GetParam().text), QString::fromLatin1(GetParam().mode)),
              QString::fromUtf8(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Rewrites,
    testing::Values(Rewrite{"fix", "vieleicht  klappt es seperat .  danke", "Vielleicht klappt es separat. Danke."},
                    Rewrite{"improve", "hallo anna ,\n\nwir freuen uns", "Hallo anna,\n\nwir freuen uns."},
                    Rewrite{"formal", "Hallo, hast du deine Unterlagen? Liebe Grüße",
                            "Guten Tag, haben Sie Ihre Unterlagen? Mit freundlichen Grüßen"},
                    Rewrite{"casual", "Guten Tag, haben Sie Ihre Unterlagen? Mit freundlichen Grüßen",
                            "Hallo, hast du deine Unterlagen? Liebe Grüße"},
                    Rewrite{"shorter", "Das ist eigentlich wirklich schön. Wir kommen. Bis bald. Danke.",
                            "Das ist schön. Wir kommen."},
                    Rewrite{"friendly", "Die Galerie ist fertig",
                            "Hallo,\n\nDie Galerie ist fertig.\n\nIch freue mich darauf!\n\nHerzliche Grüße"}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.mode); });

TEST(Rewrites, RefuseAnUnknownMode)
{
    EXPECT_FALSE(rewritten(QStringLiteral("Hallo"), QStringLiteral("poetic")));
}

} // namespace
