#pragma once

// The members of OperationOutput, for the generated sources that instantiate an operation's output.

#include "OperationOutput.h"
#include "RuntimeErrors.h"

namespace KeldoraAPI {

template <class ErrorT>
OperationOutcome<ErrorT>::OperationOutcome(Case errorCase, ErrorT error)
    : m_case(errorCase == Case::ok || errorCase == Case::undocumented ? Case::notFound : errorCase)
    , m_error(std::move(error))
{
}

template <class ErrorT>
OperationOutcome<ErrorT>::OperationOutcome(int statusCode, UndocumentedPayload payload)
    : m_case(Case::undocumented)
    , m_undocumented(Undocumented{statusCode, std::move(payload)})
{
}

template <class ErrorT>
QString OperationOutcome<ErrorT>::description() const
{
    static const char *const names[] = {"ok", "badRequest", "unauthorized", "forbidden", "notFound", "undocumented"};
    QString text = QString::fromLatin1(names[int(m_case)]);
    if (m_undocumented)
        text += QStringLiteral("(statusCode: %1)").arg(m_undocumented->statusCode);
    return text;
}

template <class ErrorT>
bool OperationOutcome<ErrorT>::outcomeEquals(const OperationOutcome &other) const
{
    return m_case == other.m_case && m_error == other.m_error && m_undocumented == other.m_undocumented;
}

template <class ErrorT>
void OperationOutcome<ErrorT>::hashOutcome(Hasher &hasher) const
{
    hasher.combine(quint64(m_case));
    if (m_error)
        addToHash(hasher, *m_error);
    if (m_undocumented) {
        hasher.combine(quint64(qint64(m_undocumented->statusCode)));
        m_undocumented->payload.hash(hasher);
    }
}

template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT>::OperationOutput(Ok ok)
    : m_ok(std::move(ok))
{
}

template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT>::OperationOutput(Case errorCase, ErrorT error)
    : Outcome(errorCase, std::move(error))
{
}

template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT>::OperationOutput(int statusCode, UndocumentedPayload payload)
    : Outcome(statusCode, std::move(payload))
{
}

template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT> OperationOutput<OkT, ErrorT>::error(Case errorCase, ErrorT error)
{
    return OperationOutput(errorCase, std::move(error));
}

template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT> OperationOutput<OkT, ErrorT>::undocumented(int statusCode, UndocumentedPayload payload)
{
    return OperationOutput(statusCode, std::move(payload));
}

template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT>::OperationOutput(const OperationOutput &other) = default;
template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT>::OperationOutput(OperationOutput &&other) noexcept = default;
template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT> &OperationOutput<OkT, ErrorT>::operator=(const OperationOutput &other) = default;
template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT> &OperationOutput<OkT, ErrorT>::operator=(OperationOutput &&other) noexcept = default;
template <class OkT, class ErrorT>
OperationOutput<OkT, ErrorT>::~OperationOutput() = default;

template <class OkT, class ErrorT>
void OperationOutput<OkT, ErrorT>::throwUnexpected(const char *name) const
{
    throw UnexpectedResponseStatus(QString::fromLatin1(name), *this, this->description());
}

template <class OkT, class ErrorT>
const OkT &OperationOutput<OkT, ErrorT>::ok() const
{
    if (!m_ok)
        throwUnexpected("ok");
    return *m_ok;
}

template <class OkT, class ErrorT>
const ErrorT &OperationOutput<OkT, ErrorT>::errorOf(Case errorCase, const char *name) const
{
    if (this->currentCase() != errorCase)
        throwUnexpected(name);
    return *this->errorResponse();
}

template <class OkT, class ErrorT>
const ErrorT &OperationOutput<OkT, ErrorT>::badRequest() const
{
    return errorOf(Case::badRequest, "badRequest");
}

template <class OkT, class ErrorT>
const ErrorT &OperationOutput<OkT, ErrorT>::unauthorized() const
{
    return errorOf(Case::unauthorized, "unauthorized");
}

template <class OkT, class ErrorT>
const ErrorT &OperationOutput<OkT, ErrorT>::forbidden() const
{
    return errorOf(Case::forbidden, "forbidden");
}

template <class OkT, class ErrorT>
const ErrorT &OperationOutput<OkT, ErrorT>::notFound() const
{
    return errorOf(Case::notFound, "notFound");
}

template <class OkT, class ErrorT>
bool OperationOutput<OkT, ErrorT>::equals(const OperationOutput &other) const
{
    return this->outcomeEquals(other) && m_ok == other.m_ok;
}

template <class OkT, class ErrorT>
void OperationOutput<OkT, ErrorT>::hash(Hasher &hasher) const
{
    this->hashOutcome(hasher);
    if (m_ok)
        addToHash(hasher, *m_ok);
}

} // namespace KeldoraAPI
