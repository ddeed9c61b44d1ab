#include "ImportExportPane.h"

#include "Settings/SettingsForm.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"
#include "UI/PageParts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

ImportExportPane::ImportExportPane(SessionContext &model, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new SettingsForm(this);
    layout->addWidget(form);

    QVBoxLayout *whole =
        form->addSection(QStringLiteral("Export"),
                         QStringLiteral("Sichere deinen kompletten Workspace oder exportiere Belege für die "
                                        "Buchhaltung."));
    auto *everything = new QPushButton(QStringLiteral("Alle Daten (Excel) …"), form);
    connect(everything, &QPushButton::clicked, this,
            [&model, this] { RangeExports::save(model, DataExports::workspace(), this); });
    whole->addWidget(everything, 0, Qt::AlignLeft);

    QVBoxLayout *accounting = form->addSection(QStringLiteral("Buchhaltung"));
    RangeExports::add(accounting, model, m_range,
                      {{RangeExport::accountingCsv, QStringLiteral("Buchhaltung (CSV) …")},
                       {RangeExport::datevBatch, QStringLiteral("DATEV (EXTF) …")}},
                      form);

    QVBoxLayout *import = form->addSection(
        QStringLiteral("Import"),
        QStringLiteral("Kontakte, Projekte und Leistungen aus CSV/Excel übernehmen — z. B. aus Asana, ClickUp, Notion, "
                       "HoneyBook oder einem anderen CRM. Automatisierungen werden beim Import nicht ausgelöst."));
    m_import = UI::PageParts::button(QStringLiteral("Import-Assistent öffnen …"),
                                     QStringLiteral("square.and.arrow.down"), QString(), form);
    // The wizard starts on contacts, the records a studio moving in brings first.
    connect(m_import, &QPushButton::clicked, this,
            [&model, this] { openImportWizard(model, QStringLiteral("contact"), this); });
    import->addWidget(m_import, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

} // namespace Keldora
