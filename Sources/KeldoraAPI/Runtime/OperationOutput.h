#pragma once

#include "CodingBasics.h"
#include "HTTPTypes.h"
#include "Hasher.h"
#include "RuntimeErrors.h"

#include <variant>

namespace KeldoraAPI {

// What a reply with a status the operation does not document carries: its header fields and its
// body, unread.
struct UndocumentedPayload {
    HTTPFields headerFields;
    std::optional<HTTPBody> body;

    friend bool operator==(const UndocumentedPayload &, const UndocumentedPayload &) = default;
    void hash(Hasher &hasher) const
    {
        headerFields.hash(hasher);
        hasher.combineByte(body ? 1 : 0);
        if (body)
            hasher.combine(quint64(reinterpret_cast<quintptr>(body->identity())));
    }
};

// The output of one operation: `ok` for 200, the shared error response for 400, 401, 403 and 404,
// `undocumented` for every other status.
template <class OkT, class ErrorT>
class OperationOutput {
public:
    using Ok = OkT;
    enum class Case { ok, badRequest, unauthorized, forbidden, notFound, undocumented };
    struct Undocumented {
        int statusCode = 0;
        UndocumentedPayload payload;
        friend bool operator==(const Undocumented &, const Undocumented &) = default;
    };
    using Cases = std::variant<Ok, ErrorT, ErrorT, ErrorT, ErrorT, Undocumented>;

    OperationOutput(Ok ok) : m_cases(std::in_place_index<0>, std::move(ok)) {}
    // One of the four error cases, badRequest to notFound.
    static OperationOutput error(Case errorCase, ErrorT error)
    {
        switch (errorCase) {
        case Case::badRequest: return {Cases(std::in_place_index<1>, std::move(error))};
        case Case::unauthorized: return {Cases(std::in_place_index<2>, std::move(error))};
        case Case::forbidden: return {Cases(std::in_place_index<3>, std::move(error))};
        default: return {Cases(std::in_place_index<4>, std::move(error))};
        }
    }
    static OperationOutput undocumented(int statusCode, UndocumentedPayload payload)
    {
        return {Cases(std::in_place_index<5>, Undocumented{statusCode, std::move(payload)})};
    }

    Case currentCase() const { return Case(m_cases.index()); }
    const Cases &cases() const { return m_cases; }

    // Each returns its case's payload, or throws UnexpectedResponseStatus naming the case.
    const Ok &ok() const { return get<0>("ok"); }
    const ErrorT &badRequest() const { return get<1>("badRequest"); }
    const ErrorT &unauthorized() const { return get<2>("unauthorized"); }
    const ErrorT &forbidden() const { return get<3>("forbidden"); }
    const ErrorT &notFound() const { return get<4>("notFound"); }

    QString description() const
    {
        static const char *const names[] = {"ok", "badRequest", "unauthorized", "forbidden", "notFound", "undocumented"};
        QString text = QString::fromLatin1(names[m_cases.index()]);
        if (const auto *undocumented = std::get_if<5>(&m_cases))
            text += QStringLiteral("(statusCode: %1)").arg(undocumented->statusCode);
        return text;
    }

    friend bool operator==(const OperationOutput &a, const OperationOutput &b)
    {
        if (a.m_cases.index() != b.m_cases.index())
            return false;
        switch (a.m_cases.index()) {
        case 0: return std::get<0>(a.m_cases) == std::get<0>(b.m_cases);
        case 1: return std::get<1>(a.m_cases) == std::get<1>(b.m_cases);
        case 2: return std::get<2>(a.m_cases) == std::get<2>(b.m_cases);
        case 3: return std::get<3>(a.m_cases) == std::get<3>(b.m_cases);
        case 4: return std::get<4>(a.m_cases) == std::get<4>(b.m_cases);
        default: return std::get<5>(a.m_cases) == std::get<5>(b.m_cases);
        }
    }

    void hash(Hasher &hasher) const
    {
        hasher.combine(quint64(m_cases.index()));
        std::visit(
            [&](const auto &payload) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(payload)>, Undocumented>) {
                    hasher.combine(quint64(qint64(payload.statusCode)));
                    payload.payload.hash(hasher);
                } else {
                    addToHash(hasher, payload);
                }
            },
            m_cases);
    }

private:
    OperationOutput(Cases cases) : m_cases(std::move(cases)) {}

    template <size_t I>
    const auto &get(const char *name) const
    {
        if (const auto *payload = std::get_if<I>(&m_cases))
            return *payload;
        throw UnexpectedResponseStatus(QString::fromLatin1(name), *this, description());
    }

    Cases m_cases;
};

} // namespace KeldoraAPI
