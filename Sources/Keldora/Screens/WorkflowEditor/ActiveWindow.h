#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The window in which an automation is active: "activeFrom" and "activeUntil" of its trigger
// configuration, ISO 8601 texts written in UTC without fraction.
namespace Keldora::ActiveWindow {

// Planned when either key is there, whatever it holds.
bool planned(const KeldoraAPI::JSONObject &config);
// Planned: from now for seven days; not planned: both keys gone. No other key is touched.
void setPlanned(KeldoraAPI::JSONObject &config, bool planned, const QDateTime &now);
// A stored instant: an internet date-time with or without fraction, with "Z" or an offset.
std::optional<QDateTime> parse(const KeldoraAPI::JSONValue *value);
// The instant under `key` of `config`.
std::optional<QDateTime> instant(const KeldoraAPI::JSONObject &config, const QString &key);
// Day and month ("05.03."), or "…" when the value does not read as an instant.
QString shortDate(const KeldoraAPI::JSONValue *value);
// An instant as the form writes it ("2026-05-01T10:00:00Z").
KeldoraAPI::JSONValue stamp(const QDateTime &instant);

} // namespace Keldora::ActiveWindow
