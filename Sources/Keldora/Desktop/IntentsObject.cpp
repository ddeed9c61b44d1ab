#include "Desktop/IntentsObject.h"

#include "Desktop/AppIntents.h"
#include "Desktop/DBusMaps.h"
#include "Desktop/DBusReply.h"
#include "Desktop/EntityQueries.h"
#include "Desktop/IntentFrame.h"
#include "Desktop/RecordOpening.h"

namespace Keldora::Desktop {
namespace {

QList<qint64> numbers(const QStringList &ids)
{
    QList<qint64> result;
    for (const QString &id : ids) {
        bool ok = false;
        const qint64 number = id.toLongLong(&ok);
        if (ok)
            result.append(number);
    }
    return result;
}

enum class Ask { byIds, matching, suggested };

// The query of `kind` for `ask`, with the ids or the text it takes.
QCoro::Task<QVariant> query(SessionContext &model, QString kind, Ask ask, QStringList ids, QString text)
{
    using namespace EntityQueries;
    if (kind == u"project")
        return DBusMaps::mapsOf(ask == Ask::byIds          ? projectsFor(model, numbers(ids))
                                    : ask == Ask::matching ? projectsMatching(model, text)
                                                           : suggestedProjects(model));
    if (kind == u"contact")
        return DBusMaps::mapsOf(ask == Ask::byIds          ? contactsFor(model, numbers(ids))
                                    : ask == Ask::matching ? contactsMatching(model, text)
                                                           : suggestedContacts(model));
    if (kind == u"appointment")
        return DBusMaps::mapsOf(ask == Ask::byIds          ? appointmentsFor(model, ids)
                                    : ask == Ask::matching ? appointmentsMatching(model, text)
                                                           : suggestedAppointments(model));
    if (kind == u"task")
        return DBusMaps::mapsOf(ask == Ask::byIds          ? tasksFor(model, numbers(ids))
                                    : ask == Ask::matching ? tasksMatching(model, text)
                                                           : suggestedTasks(model));
    if (kind == u"invoice")
        return DBusMaps::mapsOf(ask == Ask::byIds          ? invoicesFor(model, numbers(ids))
                                    : ask == Ask::matching ? invoicesMatching(model, text)
                                                           : suggestedInvoices(model));
    throw IntentFailure(QStringLiteral("„") + kind + QStringLiteral("“ ist keine Art von Eintrag in keldora."));
}

QCoro::Task<QVariant> done(QCoro::Task<> work)
{
    co_await std::move(work);
    co_return QVariant();
}

} // namespace

IntentsObject::IntentsObject(const DesktopHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

QVariantMap IntentsObject::NextAppointment()
{
    replyLater(*this, m_host.model, [&model = m_host.model]() -> QCoro::Task<QVariant> {
        const auto answer = co_await nextAppointment(model);
        co_return DBusMaps::answer(answer.dialog, answer.card,
                                   answer.appointment ? QVariant(DBusMaps::toMap(*answer.appointment)) : QVariant());
    });
    return {};
}

QVariantMap IntentsObject::OpenInvoices()
{
    replyLater(*this, m_host.model, [&model = m_host.model]() -> QCoro::Task<QVariant> {
        const auto answer = co_await openInvoices(model);
        co_return DBusMaps::answer(answer.dialog, answer.card, QVariant::fromValue(DBusMaps::toMaps(answer.invoices)));
    });
    return {};
}

void IntentsObject::NewInquiry()
{
    replyLater(*this, m_host.model, [this] { return done(newInquiry(m_host.window())); });
}

void IntentsObject::OpenSection(const QString &section)
{
    replyLater(*this, m_host.model, [this, section]() -> QCoro::Task<QVariant> {
        const auto chosen = section.isEmpty() ? std::optional(SectionEntity::calendar) : sectionNamed(section);
        if (!chosen)
            throw IntentFailure(QStringLiteral("Den Bereich „") + section
                                + QStringLiteral("“ gibt es in keldora nicht."));
        co_return co_await done(openSection(m_host.window(), *chosen));
    });
}

void IntentsObject::SearchInProgram(const QString &term)
{
    replyLater(*this, m_host.model, [this, term] { return done(searchInProgram(m_host.window(), term)); });
}

void IntentsObject::OpenProject(qlonglong id)
{
    replyLater(*this, m_host.model, [this, id] { return done(openProject(m_host.window(), id)); });
}

void IntentsObject::OpenContact(qlonglong id)
{
    replyLater(*this, m_host.model, [this, id] { return done(openContact(m_host.window(), id)); });
}

void IntentsObject::OpenInvoice(qlonglong id)
{
    replyLater(*this, m_host.model, [this, id] { return done(openInvoice(m_host.window(), id)); });
}

void IntentsObject::OpenAppointment(const QString &id)
{
    replyLater(*this, m_host.model,
               [this, id] { return done(openRecord(m_host.window(), QStringLiteral("appointment:") + id)); });
}

void IntentsObject::OpenTask(qlonglong id)
{
    replyLater(*this, m_host.model,
               [this, id] { return done(openRecord(m_host.window(), QStringLiteral("task:") + QString::number(id))); });
}

QList<QVariantMap> IntentsObject::Entities(const QString &kind, const QStringList &ids)
{
    replyLater(*this, m_host.model,
               [this, kind, ids] { return query(m_host.model, kind, Ask::byIds, ids, QString()); });
    return {};
}

QList<QVariantMap> IntentsObject::EntitiesMatching(const QString &kind, const QString &text)
{
    replyLater(*this, m_host.model, [this, kind, text] { return query(m_host.model, kind, Ask::matching, {}, text); });
    return {};
}

QList<QVariantMap> IntentsObject::SuggestedEntities(const QString &kind)
{
    replyLater(*this, m_host.model, [this, kind] { return query(m_host.model, kind, Ask::suggested, {}, QString()); });
    return {};
}

} // namespace Keldora::Desktop
