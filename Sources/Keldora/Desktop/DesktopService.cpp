#include "Desktop/DesktopService.h"

#include "Desktop/AppIntents.h"
#include "Desktop/ApplicationObject.h"
#include "Desktop/AssistantObjects.h"
#include "Desktop/IntentsObject.h"
#include "Desktop/SearchIndexRefresh.h"
#include "Desktop/SearchProviderObjects.h"

#include <QDBusConnection>

namespace Keldora::Desktop {

WindowTarget DesktopHost::window() const
{
    return {model, bringToFront};
}

DesktopService::DesktopService(AppModel &model, std::function<void()> bringToFront,
                               std::function<void(const QUrl &)> openUrl, SearchIndexFile index, QObject *parent)
    : QObject(parent)
    , m_host{model, std::move(bringToFront), std::move(openUrl), std::move(index)}
    , m_refresh(new SearchIndexRefresh(model, m_host.index, this))
{
}

DesktopService::~DesktopService() = default;

bool DesktopService::publish(QDBusConnection connection, bool claimName)
{
    registerSearchTypes();
    constexpr auto exported = QDBusConnection::ExportAllSlots;
    bool published = connection.registerObject(ApplicationObject::path, new ApplicationObject(m_host, this), exported)
        && connection.registerObject(IntentsObject::path, new IntentsObject(m_host, this), exported)
        && connection.registerObject(CalendarObject::path, new CalendarObject(m_host, this), exported)
        && connection.registerObject(RemindersObject::path, new RemindersObject(m_host, this), exported)
        && connection.registerObject(NotesObject::path, new NotesObject(m_host, this), exported)
        && connection.registerObject(MailObject::path, new MailObject(m_host, this), exported)
        && connection.registerObject(GnomeSearchProvider::path, new GnomeSearchProvider(m_host, this), exported)
        && connection.registerObject(KRunnerProvider::path, new KRunnerProvider(m_host, this), exported);
    if (published && claimName)
        published = connection.registerService(serviceName);
    return published;
}

} // namespace Keldora::Desktop
