#pragma once

#include "CodingBasics.h"
#include "HTTPTypes.h"
#include "Hasher.h"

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
//
// Its members are only declared here: `OperationOutputDefinitions.h` defines them, and each
// operation's output is instantiated once, in the generated source of its client call, so that a
// unit that only calls an operation never instantiates the storage of its cases.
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

    OperationOutput(Ok ok);
    // One of the four error cases, badRequest to notFound.
    static OperationOutput error(Case errorCase, ErrorT error);
    static OperationOutput undocumented(int statusCode, UndocumentedPayload payload);

    OperationOutput(const OperationOutput &other);
    OperationOutput(OperationOutput &&other) noexcept;
    OperationOutput &operator=(const OperationOutput &other);
    OperationOutput &operator=(OperationOutput &&other) noexcept;
    ~OperationOutput();

    Case currentCase() const;
    const Cases &cases() const { return m_cases; }

    // Each returns its case's payload, or throws UnexpectedResponseStatus naming the case.
    const Ok &ok() const;
    const ErrorT &badRequest() const;
    const ErrorT &unauthorized() const;
    const ErrorT &forbidden() const;
    const ErrorT &notFound() const;

    QString description() const;

    bool equals(const OperationOutput &other) const;
    friend bool operator==(const OperationOutput &a, const OperationOutput &b) { return a.equals(b); }

    void hash(Hasher &hasher) const;

private:
    OperationOutput(Cases cases);

    template <size_t I>
    const auto &get(const char *name) const;

    Cases m_cases;
};

} // namespace KeldoraAPI
