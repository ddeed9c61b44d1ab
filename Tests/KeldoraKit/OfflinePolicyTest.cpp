// The offline policy: which operations are cached or queued, and which failures mean that the
// server cannot be reached.
#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraAPI/Runtime/NetworkTransport.h"
#include "KeldoraKit/Models.h"
#include "KeldoraKit/OfflinePolicy.h"
#include "OfflineTestSupport.h"

#include "Support/FieldPrinter.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

using KeldoraKit::APIError;
using KeldoraKit::OfflinePolicy;

namespace {

TEST(OfflinePolicy, NamesItsOperationsExactly)
{
    EXPECT_TRUE(OfflinePolicy::isQuery(QStringLiteral("contacts_list")));
    EXPECT_FALSE(OfflinePolicy::isQuery(QStringLiteral("contacts_create")));
    EXPECT_TRUE(OfflinePolicy::isQueueable(QStringLiteral("tasks_setStatus")));
    EXPECT_FALSE(OfflinePolicy::isQueueable(QStringLiteral("tasks_update")));
    EXPECT_FALSE(OfflinePolicy::isQuery(QStringLiteral("Contacts_List")));
    EXPECT_FALSE(OfflinePolicy::isQueueable(QStringLiteral("tasks_setstatus")));
    EXPECT_FALSE(OfflinePolicy::queries().intersects(OfflinePolicy::queueable()));
}

QSet<QString> ids(std::initializer_list<const char *> names)
{
    QSet<QString> set;
    for (const char *name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

TEST(OfflinePolicy, HoldsExactlyTheseOperations)
{
    EXPECT_EQ(OfflinePolicy::queries(),
              ids({"account_me",
                   "admin_banners",
                   "admin_deletionRequests",
                   "admin_logs",
                   "admin_stats",
                   "admin_tenantLoginHistory",
                   "admin_tenantUsers",
                   "admin_tenants",
                   "ai_targetLabel",
                   "banners_active",
                   "calendar_events",
                   "contacts_get",
                   "contacts_list",
                   "dashboard_get",
                   "dashboards_state",
                   "devices_list",
                   "domain_status",
                   "dpa_get",
                   "forms_page",
                   "invoices_get",
                   "invoices_overview",
                   "messages_composeOptions",
                   "messages_get",
                   "messages_list",
                   "messages_renderTemplate",
                   "messages_whatsappConversations",
                   "news_feed",
                   "news_status",
                   "notifications_feed",
                   "paymentPlans_settings",
                   "prefs_get",
                   "projects_get",
                   "projects_list",
                   "search_quick",
                   "settings_get",
                   "taskTemplates_list",
                   "tasks_board",
                   "team_list",
                   "templateVars_list",
                   "templates_docPresets",
                   "templates_page",
                   "templates_renderBlocks",
                   "whatsapp_state",
                   "workflows_page"}));
    EXPECT_EQ(OfflinePolicy::queueable(),
              ids({"notes_create", "tasks_create", "tasks_setStatus", "projects_setStatus", "messages_setRead",
                   "messages_markAllRead", "notifications_readAll"}));
}

// What the window chrome's operations do while the server cannot be reached.
enum class Offline { cached, queued, fails };

struct ChromeOperation {
    const char *id;
    Offline treatment;
};

void PrintTo(const ChromeOperation &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"id", "treatment"}, row.id, row.treatment);
}

class ChromeOperations : public testing::TestWithParam<ChromeOperation> {};

TEST_P(ChromeOperations, AreCachedQueuedOrFail)
{
    const QString id = QString::fromLatin1(GetParam().id);
    EXPECT_EQ(OfflinePolicy::isQuery(id), GetParam().treatment == Offline::cached);
    EXPECT_EQ(OfflinePolicy::isQueueable(id), GetParam().treatment == Offline::queued);
}

INSTANTIATE_TEST_SUITE_P(Chrome, ChromeOperations,
                         testing::Values(ChromeOperation{"account_me", Offline::cached},
                                         ChromeOperation{"banners_active", Offline::cached},
                                         ChromeOperation{"messages_list", Offline::cached},
                                         ChromeOperation{"news_feed", Offline::cached},
                                         ChromeOperation{"news_status", Offline::cached},
                                         ChromeOperation{"notifications_feed", Offline::cached},
                                         ChromeOperation{"search_quick", Offline::cached},
                                         ChromeOperation{"notifications_readAll", Offline::queued},
                                         ChromeOperation{"accounts_switch", Offline::fails},
                                         ChromeOperation{"banners_dismiss", Offline::fails},
                                         ChromeOperation{"news_markSeen", Offline::fails}),
                         [](const auto &info) { return std::string(info.param.id); });

struct Failure {
    const char *name;
    std::exception_ptr error;
    bool network;
};

void PrintTo(const Failure &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "error", "network"}, row.name, row.error, row.network);
}

class NetworkFailures : public testing::TestWithParam<Failure> {};

TEST_P(NetworkFailures, AreTheOnesThatNeverReachedTheServer)
{
    EXPECT_EQ(OfflinePolicy::isNetworkError(GetParam().error), GetParam().network);
}

std::exception_ptr wrapped(std::exception_ptr inner)
{
    return std::make_exception_ptr(KeldoraAPI::ClientError({QStringLiteral("contacts_list")},
                                                           QStringLiteral("Middleware threw an error."), inner));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, NetworkFailures,
    testing::Values(
        Failure{"timeout", KeldoraTest::transportFailure(QNetworkReply::TimeoutError), true},
        Failure{"cancelled", KeldoraTest::transportFailure(QNetworkReply::OperationCanceledError), true},
        Failure{"bareTransport",
                std::make_exception_ptr(KeldoraAPI::TransportError(QNetworkReply::HostNotFoundError, QString())), true},
        Failure{"offline", std::make_exception_ptr(APIError::offline()), true},
        Failure{"closedBeforeTheReply", KeldoraTest::transportFailure(QNetworkReply::RemoteHostClosedError), true},
        Failure{"noAnswer", std::make_exception_ptr(APIError::noAnswer()), true},
        Failure{"writeUnanswered", wrapped(std::make_exception_ptr(APIError::writeUnanswered())), true},
        Failure{"offlineTwiceWrapped", wrapped(wrapped(std::make_exception_ptr(APIError::offline()))), true},
        Failure{"offlineOtherMessage",
                std::make_exception_ptr(APIError(0, QStringLiteral("offline"), QStringLiteral("anders"))), false},
        Failure{"sessionExpired", wrapped(std::make_exception_ptr(APIError::sessionExpired())), false},
        Failure{"serverError", std::make_exception_ptr(APIError::from(503, "")), false},
        Failure{"decoding",
                wrapped(std::make_exception_ptr(KeldoraAPI::DecodingError(
                    KeldoraAPI::DecodingError::Kind::dataCorrupted, {}, QStringLiteral("bad")))),
                false},
        Failure{"cacheMiss", wrapped(std::make_exception_ptr(KeldoraKit::OfflineCacheMiss())), false},
        Failure{"none", std::exception_ptr(), false}),
    [](const auto &info) { return std::string(info.param.name); });

// Whatever its code, a transport failure reads as the offline error or the lost answer, so the policy
// may tell a bare one by its type alone; wrapped, it goes the long way and must agree.
TEST(TransportFailures, AreNetworkFailuresWhateverTheirCode)
{
    const QMetaEnum codes = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    for (int index = 0; index < codes.keyCount(); ++index) {
        SCOPED_TRACE(codes.key(index));
        const KeldoraAPI::TransportError failure(QNetworkReply::NetworkError(codes.value(index)), QString());
        const APIError read = APIError::ofTransport(failure);
        EXPECT_TRUE(read == APIError::offline() || read == APIError::noAnswer());
        EXPECT_TRUE(OfflinePolicy::isNetworkError(std::make_exception_ptr(failure)));
        EXPECT_TRUE(OfflinePolicy::isNetworkError(wrapped(std::make_exception_ptr(failure))));
    }
}

} // namespace
