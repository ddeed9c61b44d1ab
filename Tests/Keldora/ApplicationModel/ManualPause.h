// The pause in typing of a debounced search, ended by the test.
#pragma once

#include "ApplicationModel/QuickSearch.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QList>
#include <QObject>

#include <chrono>

namespace KeldoraTest {

// The pause in typing, ended by the test: every waiting search goes on when released, in a queued
// call; `ended` counts the pauses that are over.
class ManualPause : public QObject {
    Q_OBJECT

public:
    // A test that ends with pauses still waiting ends them here, so that no search stays suspended for
    // good: the awaited signal arrives queued, and the events queued for this object go with it.
    ~ManualPause() override
    {
        release();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }

    Keldora::QuickSearch::Pause wait()
    {
        return [this](std::chrono::milliseconds time) -> QCoro::Task<> {
            asked.append(time);
            auto releasing = qCoro(this, &ManualPause::released);
            co_await std::move(releasing);
            ++ended;
        };
    }
    void release() { Q_EMIT released(); }

    QList<std::chrono::milliseconds> asked;
    int ended = 0;

Q_SIGNALS:
    void released();
};

} // namespace KeldoraTest
