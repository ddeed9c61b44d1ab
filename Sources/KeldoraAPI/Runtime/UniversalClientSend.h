#pragma once

// The body of UniversalClient::send: writes an operation's input and reads its reply through the coding
// of the generated types. Only the generated client sources include it.

#include "Codable.h"
#include "OperationOutputDefinitions.h"
#include "UniversalClient.h"

namespace KeldoraAPI {

template <class Output>
Output UniversalClient::readOutput(const HTTPExchange &exchange) const
{
    using Ok = typename Output::Ok;
    using Error = typename Output::Error;
    const DateTranscoder *dates = configuration().dates;
    const int status = exchange.response.status;
    switch (status) {
    case 200: return Output(Ok{decodeJson<typename Ok::Body>(jsonBody(exchange), dates)});
    case 400:
    case 401:
    case 403:
    case 404: {
        using Case = typename Output::Case;
        const Case errorCase = status == 400 ? Case::badRequest
            : status == 401                  ? Case::unauthorized
            : status == 403                  ? Case::forbidden
                                             : Case::notFound;
        return Output::error(errorCase, Error{decodeJson<typename Error::Body>(jsonBody(exchange), dates)});
    }
    default: return Output::undocumented(status, UndocumentedPayload{exchange.response.headerFields, exchange.body});
    }
}

template <class Input, class Output>
QCoro::Task<Output> UniversalClient::send(Input input, QString operationID, QString path) const
{
    const UniversalClient self = *this; // keeps the shared state alive across suspensions
    std::optional<Output> output;
    // Started in a statement of its own: GCC 12 may destroy a temporary made inside a co_await expression twice.
    auto exchanging = self.exchange(
        std::move(operationID), std::move(path), input.headers.accept,
        [&input, &self] { return encodeJson(input.body, self.configuration().writing, self.configuration().dates); },
        [&output, &self](const HTTPExchange &exchange) { output.emplace(self.readOutput<Output>(exchange)); });
    co_await std::move(exchanging);
    co_return std::move(*output);
}

} // namespace KeldoraAPI
