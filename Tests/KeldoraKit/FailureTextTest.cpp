// What a user reads for each kind of failure: the server's message, else German text of its kind.
#include "KeldoraKit/AuthMiddleware.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Models.h"
#include "KeldoraKit/OfflinePolicy.h"

#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraAPI/Runtime/NetworkTransport.h"
#include "KeldoraAPI/Runtime/RuntimeErrors.h"

#include <gtest/gtest.h>

using namespace KeldoraKit;

namespace {

struct FailureCase {
    const char *kind;
    std::exception_ptr failure;
    QString shown;
};

// As the generated client throws them: wrapped, with a request and a reply body that must not show.
std::exception_ptr wrapped(std::exception_ptr inner)
{
    KeldoraAPI::ClientError::Context context{QStringLiteral("accountLogin")};
    context.requestBody = KeldoraAPI::HTTPBody(QByteArrayLiteral(R"({"password":"geheim"})"));
    context.responseBody = KeldoraAPI::HTTPBody(QByteArrayLiteral(R"({"token":"t"})"));
    return std::make_exception_ptr(KeldoraAPI::ClientError(context, QStringLiteral("Unknown"), inner));
}

template <typename E>
std::exception_ptr failure(E error)
{
    return std::make_exception_ptr(std::move(error));
}

QList<FailureCase> failureCases()
{
    using namespace KeldoraAPI;
    const DecodingError decoding(DecodingError::Kind::keyNotFound, {QStringLiteral("result")},
                                 QStringLiteral("No value associated with key \"id\"."));
    return {
        {"api error", failure(APIError(403, QStringLiteral("forbidden"), QStringLiteral("Nein."))), QStringLiteral("Nein.")},
        {"api error, wrapped", wrapped(failure(APIError::sessionExpired())),
         QStringLiteral("Deine Anmeldung ist abgelaufen. Bitte melde dich neu an.")},
        {"transport", wrapped(failure(TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused")))),
         QStringLiteral("Keine Verbindung zum Server. Bitte Internetverbindung prüfen.")},
        {"decoding", failure(decoding), QStringLiteral("Die Antwort des Servers konnte nicht gelesen werden.")},
        {"decoding, wrapped twice", wrapped(wrapped(failure(decoding))),
         QStringLiteral("Die Antwort des Servers konnte nicht gelesen werden.")},
        {"encoding", wrapped(failure(EncodingError(QStringLiteral("Unable to encode nan directly in JSON.")))),
         QStringLiteral("Die Anfrage konnte nicht erstellt werden.")},
        {"content type", wrapped(failure(UnexpectedContentType(QStringLiteral("application/json"), QStringLiteral("text/html")))),
         QStringLiteral("Der Server hat in einem unerwarteten Format geantwortet.")},
        {"missing body", wrapped(failure(MissingRequiredResponseBody())),
         QStringLiteral("Der Server hat eine leere Antwort geschickt.")},
        {"unexpected status", wrapped(failure(UnexpectedResponseStatus(QStringLiteral("ok"), {}, QStringLiteral("notFound")))),
         QStringLiteral("Der Server hat unerwartet geantwortet.")},
        {"body too large", wrapped(failure(BodyTooLarge(1024))), QStringLiteral("Die Daten sind zu groß für die Übertragung.")},
        {"cache miss", wrapped(failure(OfflineCacheMiss())),
         QStringLiteral("Ohne Verbindung zum Server sind diese Daten nicht verfügbar.")},
        {"anything else", failure(std::runtime_error("boom")), QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.")},
        {"not an exception", std::make_exception_ptr(42), QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.")},
        {"none", std::exception_ptr(), QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.")},
    };
}

TEST(FailureText, EachKindReadsInGerman)
{
    for (const FailureCase &item : failureCases()) {
        SCOPED_TRACE(item.kind);
        EXPECT_EQ(errorMessage(item.failure), item.shown);
    }
}

TEST(FailureText, TechnicalDetailStaysInTheDescription)
{
    const auto failure = wrapped(std::make_exception_ptr(KeldoraAPI::MissingRequiredResponseBody()));
    EXPECT_EQ(errorMessage(failure), QStringLiteral("Der Server hat eine leere Antwort geschickt."));
    const QString description = KeldoraAPI::describeException(failure);
    EXPECT_TRUE(description.contains(u"Missing required response body"));
    EXPECT_TRUE(description.contains(u"accountLogin"));
    EXPECT_FALSE(description.contains(u"geheim"));
    EXPECT_FALSE(description.contains(u"\"token\""));
}

} // namespace
