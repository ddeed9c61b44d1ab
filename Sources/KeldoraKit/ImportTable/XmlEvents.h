#pragma once

#include <QByteArray>
#include <QXmlStreamAttributes>
#include <QString>

#include <functional>
#include <stop_token>

namespace KeldoraKit {

// One pass over an XML part with its events: element names and attribute names as written (no
// namespace handling). A part that is not well-formed ends the pass at the fault; what was reported
// until then stands. An element nested deeper than 64 refuses the file (ImportFailure).
struct XmlEvents {
    std::function<void(QStringView name, const QXmlStreamAttributes &attributes)> start;
    std::function<void(QStringView text)> text;
    std::function<void(QStringView name)> end;

    void run(const QByteArray &part, const std::stop_token &stop) const;
};

// The value of the attribute written as `name`, none when it is missing.
std::optional<QStringView> attribute(const QXmlStreamAttributes &attributes, QStringView name);

// An optional sign and decimal digits, nothing else, within 64 bits.
std::optional<qint64> wholeNumber(QStringView text);

} // namespace KeldoraKit
