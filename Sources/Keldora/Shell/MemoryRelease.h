#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

namespace Keldora {

class AppModel;

// Gives the memory of a left section back to the system. The allocator keeps what is freed inside
// its heap for the next allocation, and a heap whose top is still in use never shrinks: without this
// the program would hold, for its whole life, the most any section once needed.
class MemoryRelease {
public:
    // Large blocks (a decoded reply, a picture) come straight from the system and go back to it when
    // freed, and the heap gives back a free top of more than 128 KiB: call before the first window.
    static void limitRetention();

    // Releases `delay` after the section last changed, so that a quick run through the sidebar
    // releases once, when it rests.
    explicit MemoryRelease(AppModel &model, std::chrono::milliseconds delay = std::chrono::seconds(2),
                           std::function<void()> release = releaseFreeMemory);

    // Hands every free page of the allocator's heaps back to the system.
    static void releaseFreeMemory();

private:
    QTimer m_timer;
};

} // namespace Keldora
