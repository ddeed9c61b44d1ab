#pragma once

#include <QCoroTask>

#include <chrono>

class QObject;

namespace KeldoraAPI {

// Waits `time` and resumes in the context it suspended in (`ResumeContext`), where a bare sleep carries
// none. The pause ends early once `owner` goes, on the next turn of the event loop: never inside the
// owner's destruction, while what the waiting code goes on to touch may be half gone. Without an owner
// it ends at once.
QCoro::Task<> pauseOn(QObject *owner, std::chrono::milliseconds time);

} // namespace KeldoraAPI
