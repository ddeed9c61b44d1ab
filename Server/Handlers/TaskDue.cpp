#include "TaskDue.h"

#include "Assistant/ReaderZone.h"

namespace KeldoraServer {

QDateTime taskDueOn(QDate day)
{
    return ReaderZone::instant(day, QTime(17, 0));
}

} // namespace KeldoraServer
