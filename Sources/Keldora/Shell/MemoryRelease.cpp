#include "MemoryRelease.h"

#include "ApplicationModel/AppModel.h"

#include <malloc.h>

namespace Keldora {

namespace {

constexpr int retainedBytes = 128 * 1024;

} // namespace

void MemoryRelease::limitRetention()
{
    // Setting them also keeps the allocator from raising both as the program frees large blocks.
    mallopt(M_MMAP_THRESHOLD, retainedBytes);
    mallopt(M_TRIM_THRESHOLD, retainedBytes);
}

void MemoryRelease::releaseFreeMemory()
{
    malloc_trim(0);
}

MemoryRelease::MemoryRelease(AppModel &model, std::chrono::milliseconds delay, std::function<void()> release)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(release));
    QObject::connect(&model, &AppModel::sectionChanged, &m_timer, qOverload<>(&QTimer::start));
}

} // namespace Keldora
