// The task and task template handlers of the stand-in, driven through the client's generated types:
// each reply has to fit the client's strict decoding. What the tasks contract tests share.
#pragma once

#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/TaskTemplates.h"
#include "KeldoraAPI/Operations/Tasks.h"

namespace KeldoraTest::TasksContractTests {

using namespace KeldoraAPI;
using namespace Operations;

using Board = TasksBoard::OutputOk::Body::JsonPayload::ResultPayload;
using Task = Board::TasksPayloadPayload;
using Template = TaskTemplatesList::OutputOk::Body::JsonPayload::ResultPayloadPayload;
using Row = TaskTemplatesSave::Input::Body::JsonPayload::ItemsPayloadPayload;

inline QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

class TasksContract : public ContractFixture {
protected:
    Board board(Client &client) { return run(client.tasksBoard(TasksBoard::Input::Body{})).ok().body.json().result; }

    std::optional<Task> task(Client &client, const QString &title)
    {
        for (const Task &task : board(client).tasks) {
            if (task.title == title)
                return task;
        }
        return std::nullopt;
    }

    template <class Entries>
    static qint64 idOf(const Entries &entries, const QString &name)
    {
        for (const auto &entry : entries) {
            if constexpr (requires { entry.name; }) {
                if (entry.name == name)
                    return entry.id;
            } else if (entry.title == name) {
                return entry.id;
            }
        }
        ADD_FAILURE() << "nothing named " << name.toStdString();
        return 0;
    }

    QList<Template> templates(Client &client)
    {
        return run(client.taskTemplatesList(TaskTemplatesList::Input::Body{})).ok().body.json().result;
    }
};

} // namespace KeldoraTest::TasksContractTests
