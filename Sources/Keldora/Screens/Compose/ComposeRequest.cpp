#include "ComposeRequest.h"

namespace Keldora {

QString ComposeRequest::identity() const
{
    switch (kind) {
    case Kind::newMail: return QStringLiteral("new");
    case Kind::to: return QStringLiteral("to-%1-%2").arg(id).arg(projectId.value_or(0));
    case Kind::reply: return QStringLiteral("reply-%1").arg(id);
    case Kind::project: return QStringLiteral("project-%1").arg(id);
    }
    return {};
}

} // namespace Keldora
