#include "OfflinePolicy.h"

#include "Models.h"

#include "KeldoraAPI/Runtime/NetworkTransport.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace KeldoraKit {

const QSet<QString> &OfflinePolicy::queries()
{
    static const QSet<QString> ids{
        QStringLiteral("account_me"),
        QStringLiteral("admin_banners"),
        QStringLiteral("admin_deletionRequests"),
        QStringLiteral("admin_logs"),
        QStringLiteral("admin_stats"),
        QStringLiteral("admin_tenantLoginHistory"),
        QStringLiteral("admin_tenantUsers"),
        QStringLiteral("admin_tenants"),
        QStringLiteral("ai_targetLabel"),
        QStringLiteral("banners_active"),
        QStringLiteral("calendar_events"),
        QStringLiteral("contacts_get"),
        QStringLiteral("contacts_list"),
        QStringLiteral("dashboard_get"),
        QStringLiteral("dashboards_state"),
        QStringLiteral("devices_list"),
        QStringLiteral("domain_status"),
        QStringLiteral("dpa_get"),
        QStringLiteral("forms_page"),
        QStringLiteral("invoices_get"),
        QStringLiteral("invoices_overview"),
        QStringLiteral("messages_composeOptions"),
        QStringLiteral("messages_get"),
        QStringLiteral("messages_list"),
        QStringLiteral("messages_renderTemplate"),
        QStringLiteral("messages_whatsappConversations"),
        QStringLiteral("news_feed"),
        QStringLiteral("news_status"),
        QStringLiteral("notifications_feed"),
        QStringLiteral("paymentPlans_settings"),
        QStringLiteral("prefs_get"),
        QStringLiteral("projects_get"),
        QStringLiteral("projects_list"),
        QStringLiteral("search_quick"),
        QStringLiteral("settings_get"),
        QStringLiteral("taskTemplates_list"),
        QStringLiteral("tasks_board"),
        QStringLiteral("team_list"),
        QStringLiteral("templateVars_list"),
        QStringLiteral("templates_docPresets"),
        QStringLiteral("templates_page"),
        QStringLiteral("templates_renderBlocks"),
        QStringLiteral("whatsapp_state"),
        QStringLiteral("workflows_page"),
    };
    return ids;
}

const QSet<QString> &OfflinePolicy::queueable()
{
    static const QSet<QString> ids{
        QStringLiteral("notes_create"),          QStringLiteral("tasks_create"),
        QStringLiteral("tasks_setStatus"),       QStringLiteral("projects_setStatus"),
        QStringLiteral("messages_setRead"),      QStringLiteral("messages_markAllRead"),
        QStringLiteral("notifications_readAll"),
    };
    return ids;
}

namespace {

// True for a failure that is a transport failure itself, told without throwing it again where the
// library can (libstdc++ names the type an exception_ptr holds): a throw costs more than the rest
// of an answer from the cache. Every transport failure reads as the offline error or the lost
// answer (APIError::ofTransport).
bool isTransportFailure(const std::exception_ptr &error)
{
#if defined(__GLIBCXX__)
    return error && *error.__cxa_exception_type() == typeid(KeldoraAPI::TransportError);
#else
    return false;
#endif
}

} // namespace

bool OfflinePolicy::isNetworkError(std::exception_ptr error)
{
    if (isTransportFailure(error))
        return true;
    // unwrap walks the client's wrappers and turns every transport failure into the offline error or
    // the lost answer; equality then compares status, code and message, with errors made once.
    static const std::array<APIError, 3> networkErrors{APIError::offline(), APIError::noAnswer(),
                                                       APIError::writeUnanswered()};
    const std::optional<APIError> apiError = APIError::unwrap(error);
    return apiError && std::ranges::find(networkErrors, *apiError) != networkErrors.end();
}

} // namespace KeldoraKit
