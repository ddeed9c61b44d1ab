#pragma once

// A task's status changed while the server cannot be reached, so that the change waits in the queue,
// and the way back: what the screens show of a change that waits.
#include "../ApplicationModel/SignedInModel.h"
#include "Support/Await.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Tasks/TasksSetStatus.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

namespace KeldoraTest {

// Cuts the way to the server and sets `task` to "In Arbeit": the change waits for the server.
inline void changeStatusOffline(SignedInModel &model, qint64 task)
{
    model.parts().network().setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    using Status = ::Operations::TasksSetStatus::InputBody::JsonPayload::StatusPayload;
    await(
        model->api().tasksSetStatus(::Operations::TasksSetStatus::InputBody{{.id = task, .status = Status::inArbeit}}))
        .ok();
}

// Opens the way to the server again and sends what waits.
inline void backOnline(SignedInModel &model)
{
    model.parts().network().setProxy(QNetworkProxy::NoProxy);
    model->syncOffline();
}

} // namespace KeldoraTest
