#pragma once

#include "CodingBasics.h"
#include "HTTPTypes.h"
#include "Hasher.h"

#include <optional>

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

// What every operation's output holds beside its own `ok`: which case it is, and the shared error
// response of 400, 401, 403 and 404, or the status the operation does not document. It depends only on the
// shared error response, so that one instantiation of it serves every operation.
template <class ErrorT>
class OperationOutcome {
public:
    using Error = ErrorT;
    enum class Case { ok, badRequest, unauthorized, forbidden, notFound, undocumented };
    struct Undocumented {
        int statusCode = 0;
        UndocumentedPayload payload;
        friend bool operator==(const Undocumented &, const Undocumented &) = default;
    };

    Case currentCase() const { return m_case; }
    // The shared error response of any of the four error cases; none for ok and undocumented.
    const ErrorT *errorResponse() const { return m_error ? &*m_error : nullptr; }
    const Undocumented *undocumentedResponse() const { return m_undocumented ? &*m_undocumented : nullptr; }

    QString description() const;

protected:
    OperationOutcome() = default;
    // One of the four error cases, badRequest to notFound.
    OperationOutcome(Case errorCase, ErrorT error);
    OperationOutcome(int statusCode, UndocumentedPayload payload);

    bool outcomeEquals(const OperationOutcome &other) const;
    void hashOutcome(Hasher &hasher) const;

private:
    Case m_case = Case::ok;
    std::optional<ErrorT> m_error;
    std::optional<Undocumented> m_undocumented;
};

// The output of one operation: `ok` for 200, the shared error response for 400, 401, 403 and 404,
// `undocumented` for every other status.
//
// Its members are only declared here: `OperationOutputDefinitions.h` defines them, and each
// operation's output is instantiated once, in the generated source of its client call, so that a
// unit that only calls an operation never instantiates the storage of its cases.
template <class OkT, class ErrorT>
class OperationOutput : public OperationOutcome<ErrorT> {
    using Outcome = OperationOutcome<ErrorT>;

public:
    using Ok = OkT;
    using typename Outcome::Case;
    using typename Outcome::Undocumented;

    OperationOutput(Ok ok);
    // One of the four error cases, badRequest to notFound.
    static OperationOutput error(Case errorCase, ErrorT error);
    static OperationOutput undocumented(int statusCode, UndocumentedPayload payload);

    OperationOutput(const OperationOutput &other);
    OperationOutput(OperationOutput &&other) noexcept;
    OperationOutput &operator=(const OperationOutput &other);
    OperationOutput &operator=(OperationOutput &&other) noexcept;
    ~OperationOutput();

    // Each returns its case's payload, or throws UnexpectedResponseStatus naming the case.
    const Ok &ok() const;
    const ErrorT &badRequest() const;
    const ErrorT &unauthorized() const;
    const ErrorT &forbidden() const;
    const ErrorT &notFound() const;

    bool equals(const OperationOutput &other) const;
    friend bool operator==(const OperationOutput &a, const OperationOutput &b) { return a.equals(b); }

    void hash(Hasher &hasher) const;

private:
    OperationOutput(Case errorCase, ErrorT error);
    OperationOutput(int statusCode, UndocumentedPayload payload);

    const ErrorT &errorOf(Case errorCase, const char *name) const;
    [[noreturn]] void throwUnexpected(const char *name) const;

    std::optional<Ok> m_ok;
};

} // namespace KeldoraAPI
