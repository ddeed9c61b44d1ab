#include "Desktop/RecordOpening.h"

#include "Desktop/EntityQueries.h"
#include "Desktop/IntentFrame.h"

namespace Keldora::Desktop {
namespace {

const QString projectKind = QStringLiteral("project");
const QString contactKind = QStringLiteral("contact");
const QString appointmentKind = QStringLiteral("appointment");
const QString taskKind = QStringLiteral("task");
const QString invoiceKind = QStringLiteral("invoice");

QString joinedId(const QString &kind, const QString &id)
{
    return kind + u':' + id;
}

IntentFailure gone()
{
    return IntentFailure(QStringLiteral("Der Eintrag wurde nicht gefunden. Vielleicht wurde er inzwischen gelöscht."));
}

} // namespace

QString entryId(const ProjectEntity &project)
{
    return joinedId(projectKind, QString::number(project.id));
}

QString entryId(const ContactEntity &contact)
{
    return joinedId(contactKind, QString::number(contact.id));
}

QString entryId(const AppointmentEntity &appointment)
{
    return joinedId(appointmentKind, appointment.id);
}

QString entryId(const TaskEntity &task)
{
    return joinedId(taskKind, QString::number(task.id));
}

QString entryId(const InvoiceEntity &invoice)
{
    return joinedId(invoiceKind, QString::number(invoice.id));
}

QCoro::Task<> openRecord(WindowTarget window, QString id)
{
    const qsizetype colon = id.indexOf(u':');
    const QString kind = id.left(colon);
    const QString own = colon < 0 ? QString() : id.mid(colon + 1);
    bool numeric = false;
    const qint64 number = own.toLongLong(&numeric);
    if (kind == appointmentKind && !own.isEmpty()) {
        const auto found = co_await EntityQueries::appointmentsFor(window.model, QStringList(1, own));
        if (found.isEmpty())
            throw gone();
        co_return co_await openAppointment(window, found.first());
    }
    if (!numeric)
        throw IntentFailure(QStringLiteral("Diesen Eintrag kann keldora nicht öffnen."));
    if (kind == projectKind)
        co_return co_await openProject(window, number);
    if (kind == contactKind)
        co_return co_await openContact(window, number);
    if (kind == invoiceKind)
        co_return co_await openInvoice(window, number);
    if (kind == taskKind) {
        const auto found = co_await EntityQueries::tasksFor(window.model, QList<qint64>(1, number));
        if (found.isEmpty())
            throw gone();
        co_return co_await openTask(window, found.first());
    }
    throw IntentFailure(QStringLiteral("Diesen Eintrag kann keldora nicht öffnen."));
}

} // namespace Keldora::Desktop
