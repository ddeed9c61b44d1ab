/*
 * Keeps each message's state in a hash, where reads of an unknown id yield defaults without adding
 * an entry and writes create it.
 */
#include "OpenMessages.h"

#include <utility>

namespace Keldora::UI {

bool OpenMessages::isOpen(qint64 id, bool initially) const
{
    // Unset differs from false: a message closed by hand stays closed even if `initially` is true.
    return m_messages.value(id).open.value_or(initially);
}

void OpenMessages::setOpen(qint64 id, bool open)
{
    m_messages[id].open = open;
}

void OpenMessages::openNewestOnce(qint64 id)
{
    if (std::exchange(m_newestOpened, true))
        return;
    Kept &kept = m_messages[id];
    if (!kept.open)
        kept.open = true;
}

std::optional<QString> OpenMessages::body(qint64 id) const
{
    return m_messages.value(id).body;
}

void OpenMessages::keepBody(qint64 id, const QString &html)
{
    m_messages[id].body = html;
}

bool OpenMessages::remoteImagesAllowed(qint64 id) const
{
    return m_messages.value(id).remoteImages;
}

void OpenMessages::allowRemoteImages(qint64 id)
{
    m_messages[id].remoteImages = true;
}

} // namespace Keldora::UI
