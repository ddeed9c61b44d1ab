#pragma once

#include <QCoroTask>

#include <chrono>

class QObject;

namespace KeldoraAPI {

// Waits `time` on a timer of `owner`'s and resumes in the context it suspended in (`ResumeContext`),
// where a bare sleep carries none. The pause ends early when `owner` goes, so that a pause still
// running when the event loop ends leaves nothing suspended for good; without an owner it ends at once.
QCoro::Task<> pauseOn(QObject *owner, std::chrono::milliseconds time);

} // namespace KeldoraAPI
