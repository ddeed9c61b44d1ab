#pragma once

#include "Settings/RangeExports.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace Components::Schemas {
struct Settings;
}

namespace Keldora {

class SessionContext;
class SettingsForm;

namespace UI {
template <class T>
class ValueParts;
}

// What the DATEV fields hold, as typed.
struct DatevForm {
    QString skr; // "03", "04"
    QString berater;
    QString mandant;
    QString laenge;
    bool fest = false;
};

// "DATEV": chart of accounts, consultant and client numbers, ledger length and "Festschreibung",
// saved through the shared action path; and the booking batch and accounting CSV of a range. The
// form is built once and its fields filled once per workspace, so that a reload keeps what was typed,
// an open picker, the focus and the caret.
class DatevPane : public QWidget {
    Q_OBJECT

public:
    explicit DatevPane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }
    const std::optional<DatevForm> &form() const { return m_form; }
    ExportRange &range() { return m_range; }

    void save();

private:
    void buildContent(SettingsForm &view, UI::ValueParts<Components::Schemas::Settings> &parts);

    SessionContext &m_model;
    std::optional<DatevForm> m_form;
    // The workspace whose values fill the fields.
    std::optional<QString> m_workspace;
    ExportRange m_range = RangeExports::startingToday();
    QPointer<QWidget> m_save;
    QWidget *m_loader;
};

} // namespace Keldora
