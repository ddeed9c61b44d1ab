#include "ChangeSet.h"

namespace KeldoraKit {

ChangeSet::ChangeSet(std::initializer_list<const char *> kinds)
{
    for (const char *kind : kinds)
        m_kinds.insert(QString::fromLatin1(kind));
}

ChangeSet ChangeSet::everything()
{
    ChangeSet all;
    all.m_everything = true;
    return all;
}

bool ChangeSet::touches(const ChangeSet &shown) const
{
    if (isEmpty() || shown.isEmpty())
        return false;
    return m_everything || shown.m_everything || m_kinds.intersects(shown.m_kinds);
}

ChangeSet &ChangeSet::unite(const ChangeSet &other)
{
    m_everything = m_everything || other.m_everything;
    if (m_everything)
        m_kinds.clear();
    else
        m_kinds.unite(other.m_kinds);
    return *this;
}

} // namespace KeldoraKit
