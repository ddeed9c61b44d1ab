#include "FailureText.h"

#include "AuthMiddleware.h"
#include "Models.h"
#include "OfflinePolicy.h"

#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraAPI/Runtime/RuntimeErrors.h"

namespace KeldoraKit {

QString errorMessage(std::exception_ptr error)
{
    if (const auto apiError = APIError::unwrap(error))
        return apiError->message();
    return failureKindText(error);
}

QString failureKindText(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const KeldoraAPI::ClientError &clientError) {
        return failureKindText(clientError.underlyingError());
    } catch (const KeldoraAPI::DecodingError &) {
        return QStringLiteral("Die Antwort des Servers konnte nicht gelesen werden.");
    } catch (const KeldoraAPI::EncodingError &) {
        return QStringLiteral("Die Anfrage konnte nicht erstellt werden.");
    } catch (const KeldoraAPI::UnexpectedContentType &) {
        return QStringLiteral("Der Server hat in einem unerwarteten Format geantwortet.");
    } catch (const KeldoraAPI::MissingRequiredResponseBody &) {
        return QStringLiteral("Der Server hat eine leere Antwort geschickt.");
    } catch (const KeldoraAPI::RuntimeError &) {
        return QStringLiteral("Der Server hat unerwartet geantwortet.");
    } catch (const BodyTooLarge &) {
        return QStringLiteral("Die Daten sind zu groß für die Übertragung.");
    } catch (const OfflineCacheMiss &) {
        return QStringLiteral("Ohne Verbindung zum Server sind diese Daten nicht verfügbar.");
    } catch (...) {
    }
    return QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.");
}

} // namespace KeldoraKit
