#pragma once

#include "UI/ShownRecord.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Keldora {

// The record a picker's choice names (a sheet's customer, its project), registered with the source of
// removed records while it is chosen: once it went, `dropped` takes it out of what the picker offers
// and says so (`UI::goneChoiceText`), so that the picker never falls to none without a word.
class ChosenRecord {
public:
    ChosenRecord(UI::ScreenContext &context, QWidget &picker, QString kind, std::function<void(qint64 id)> dropped);

    // Follows the choice now made: the record of `id`, or none.
    void follow(std::optional<qint64> id);
    // Whether the record of `id` is known to have gone: a picker offers it no longer.
    bool isGone(qint64 id) const;

private:
    QPointer<UI::ScreenContext> m_context;
    QPointer<QWidget> m_picker;
    QString m_kind;
    std::function<void(qint64 id)> m_dropped;
    std::unique_ptr<UI::ShownRecord> m_shown;
};

} // namespace Keldora
