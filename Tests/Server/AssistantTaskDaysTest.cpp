// A task the assistant proposes, carried out as the program carries out its card, over real HTTP on a
// fixed wall clock: it falls due on the day its card shows, read on the clock of whoever asked, east and
// west of the studio.
#include "ServerTestSupport.h"

#include "KeldoraKit/KeldoAI/KeldoAIActions.h"

#include "Support/FieldPrinter.h"
#include "Support/FixedClock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace KeldoraTest;
using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

namespace {

struct TaskDay {
    const char *name;
    const char *zone;
    QDateTime asked; // on the clock of `zone`
    const char *request;
    const char *title; // of the proposed task
    const char *shown; // the due day its card shows
};

void PrintTo(const TaskDay &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "zone", "asked", "request", "title", "shown"}, row.name, row.zone,
                             row.asked.toString(Qt::ISODate).toStdString(), row.request, row.title, row.shown);
}

QDateTime at(const char *zone, QDate day, QTime clock)
{
    return QDateTime(day, clock, QTimeZone(zone));
}

const char *const albumToday =
    R"({"action":"ask","question":"Erstelle eine Aufgabe: Album bestellen, fällig heute","history":[]})";
const char *const albumSummer =
    R"({"action":"ask","question":"Erstelle eine Aufgabe: Album bestellen, fällig am 15.06.2027","history":[]})";
// The demo's inquiry of Familie Braun: its next step is to answer it today.
const char *const nextSteps = R"({"action":"next_steps","projectId":3})";

class AssistantTaskDays : public testing::TestWithParam<TaskDay> {
protected:
    std::string post(RawClient &client, const std::string &path, const std::string &body)
    {
        const auto reply =
            client.post(path, body, m_token,
                        {{"X-Time-Zone", GetParam().zone},
                         {"Idempotency-Key", "days-" + std::to_string(std::hash<std::string>{}(path + body))}});
        EXPECT_TRUE(reply);
        EXPECT_EQ(reply ? reply->status : 0, 200) << path << (reply ? reply->body : std::string());
        return reply ? reply->body : std::string();
    }
    void signIn(const StandInServer &server)
    {
        RawClient client(server);
        m_token = text(client.signIn(StandInServer::demoAdmin, server), "accessToken");
    }

private:
    std::string m_token;
};

// The card's action from the answer's stream: the text the lines add up to, split as the program splits it.
JSONObject proposedTask(const std::string &stream, const QString &title)
{
    QString answer;
    for (const QByteArray &line : QByteArray::fromStdString(stream).split('\n')) {
        if (line.isEmpty())
            continue;
        const JSONValue parsed = JSONValue::fromJson(line);
        const JSONObject &event = *parsed.asObject();
        const JSONValue kind = event.value(QStringLiteral("t"));
        const JSONValue value = event.value(QStringLiteral("v"));
        if (kind == JSONValue::string(QStringLiteral("delta")))
            answer += *value.asString();
        else if (kind == JSONValue::string(QStringLiteral("replace")))
            answer = *value.asString();
    }
    for (const JSONObject &action : KeldoraKit::KeldoAI::splitActions(answer).actions) {
        if (action.value(QStringLiteral("title")) == JSONValue::string(title))
            return action;
    }
    ADD_FAILURE() << "no task " << title.toStdString() << " proposed in\n" << answer.toStdString();
    return {};
}

TEST_P(AssistantTaskDays, FallDueOnTheDayTheirCardShows)
{
    const TaskDay &row = GetParam();
    // The stand-in starts on the fixed clock, so that the sign-in's session holds at that moment.
    const FixedClock clock(row.asked);
    const StandInServer server;
    signIn(server);
    RawClient client(server);

    const QString title = QString::fromUtf8(row.title);
    const JSONObject action = proposedTask(post(client, "/api/ai", row.request), title);
    ASSERT_FALSE(action.isEmpty());
    const QString detail = KeldoraKit::KeldoAI::describe(action).detail;
    ASSERT_TRUE(detail.endsWith(QStringLiteral("fällig ") + QString::fromUtf8(row.shown))) << detail.toStdString();

    post(client, "/api/v1/rpc/ai.execute", JSONValue::object(action).toJson().toStdString());

    const JSONValue board =
        JSONValue::fromJson(QByteArray::fromStdString(post(client, "/api/v1/rpc/tasks.board", "{}")));
    const JSONValue result = board.asObject()->value(QStringLiteral("result"));
    const JSONValue tasks = result.asObject()->value(QStringLiteral("tasks"));
    QStringList dues;
    for (const JSONValue &task : *tasks.asArray()) {
        const JSONObject &fields = *task.asObject();
        if (fields.value(QStringLiteral("title")) != JSONValue::string(title))
            continue;
        const JSONValue dueAt = fields.value(QStringLiteral("dueAt"));
        const QDateTime due = QDateTime::fromString(*dueAt.asString(), Qt::ISODateWithMs);
        dues.append(due.toTimeZone(QTimeZone(row.zone)).date().toString(QStringLiteral("dd.MM.yyyy")));
    }
    EXPECT_EQ(dues, QStringList{QString::fromUtf8(row.shown)});
}

INSTANTIATE_TEST_SUITE_P(
    EastAndWest, AssistantTaskDays,
    testing::Values(
        // Kiritimati's morning of the 31st is the 30th in Berlin; the studio's 17:00 of the 31st would be
        // 06:00 of the next day there.
        TaskDay{"kiritimatiToday", "Pacific/Kiritimati", at("Pacific/Kiritimati", QDate(2026, 12, 31), QTime(9, 0)),
                albumToday, "Album bestellen", "31.12.2026"},
        // Just after Kiritimati's midnight, still the afternoon before in Berlin.
        TaskDay{"kiritimatiNewYear", "Pacific/Kiritimati", at("Pacific/Kiritimati", QDate(2027, 1, 1), QTime(0, 1)),
                albumToday, "Album bestellen", "01.01.2027"},
        TaskDay{"kiritimatiSummerDay", "Pacific/Kiritimati", at("Pacific/Kiritimati", QDate(2027, 6, 1), QTime(9, 0)),
                albumSummer, "Album bestellen", "15.06.2027"},
        // Tokyo's 17:00 is the studio's 09:00, its 00:00 the studio's 16:00 of the day before; asked a minute
        // before and after its midnight.
        TaskDay{"tokyoToday", "Asia/Tokyo", at("Asia/Tokyo", QDate(2026, 12, 31), QTime(23, 59)), albumToday,
                "Album bestellen", "31.12.2026"},
        TaskDay{"tokyoNextSteps", "Asia/Tokyo", at("Asia/Tokyo", QDate(2027, 6, 15), QTime(0, 1)), nextSteps,
                "Anfrage von Familie Braun beantworten", "15.06.2027"},
        TaskDay{"kiritimatiNextSteps", "Pacific/Kiritimati", at("Pacific/Kiritimati", QDate(2026, 12, 31), QTime(9, 0)),
                nextSteps, "Anfrage von Familie Braun beantworten", "31.12.2026"},
        TaskDay{"berlinToday", "Europe/Berlin", at("Europe/Berlin", QDate(2026, 12, 31), QTime(23, 30)), albumToday,
                "Album bestellen", "31.12.2026"},
        // Los Angeles's late evening is the next day at the studio.
        TaskDay{"losAngelesToday", "America/Los_Angeles", at("America/Los_Angeles", QDate(2026, 12, 31), QTime(23, 59)),
                albumToday, "Album bestellen", "31.12.2026"},
        TaskDay{"losAngelesNextSteps", "America/Los_Angeles",
                at("America/Los_Angeles", QDate(2027, 6, 14), QTime(23, 30)), nextSteps,
                "Anfrage von Familie Braun beantworten", "14.06.2027"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
