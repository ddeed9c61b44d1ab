#pragma once

#include "Settings/RangeExports.h"

#include <QWidget>

class QPushButton;

namespace Keldora {

class SessionContext;

// "Import & Export": the whole workspace as a spreadsheet, the two accounting exports of a range, and
// the import wizard. It loads nothing and shows at once.
class ImportExportPane : public QWidget {
    Q_OBJECT

public:
    explicit ImportExportPane(SessionContext &model, QWidget *parent = nullptr);

    ExportRange &range() { return m_range; }
    QPushButton *importButton() const { return m_import; }

private:
    ExportRange m_range = RangeExports::startingToday();
    QPushButton *m_import;
};

} // namespace Keldora
