#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

namespace KeldoraAPI {

// Turns the instants inside JSON bodies into text and back.
class DateTranscoder {
public:
    virtual ~DateTranscoder() = default;
    virtual QString encode(const QDateTime &date) const = 0;
    // None when the text is no date this transcoder reads.
    virtual std::optional<QDateTime> decode(std::string_view text) const = 0;
};

// The wire form of the service: writes YYYY-MM-DDThh:mm:ss.sssZ in UTC; reads a date-time with a
// fraction (UTC unless a zone follows), one without a fraction but with a zone, or a plain date.
class LenientISO8601 final : public DateTranscoder {
public:
    QString encode(const QDateTime &date) const override;
    std::optional<QDateTime> decode(std::string_view text) const override;

    static const LenientISO8601 &shared();
};

} // namespace KeldoraAPI
