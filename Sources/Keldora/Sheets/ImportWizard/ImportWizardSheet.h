#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace Keldora {

class SessionContext;
class ImportWizardModel;

// The import wizard: the kind of record and the file (picked or dropped), the mapping of the
// targets to the file's columns, a preview of the first rows, and the footer with the status, the
// close button and the import button. It shows its model and hands the user's choices back.
class ImportWizardSheet : public QDialog {
    Q_OBJECT

public:
    // `entity`: "contact", "project" or "service", the kind chosen first.
    ImportWizardSheet(SessionContext &model, const QString &entity, QWidget *parent = nullptr);

    ImportWizardModel &wizard() const { return *m_wizard; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *closeButton() const { return m_close; }

    // "Abbrechen" and Escape: asks before columns the user chose are dropped unimported.
    void reject() override;

private:
    QWidget *buildEntitySection();
    QWidget *buildFooter();
    void pickFile();
    void showState();
    void showMapping();
    void showPreview();

    ImportWizardModel *m_wizard;
    QButtonGroup *m_entities = nullptr;
    QLabel *m_fileLine = nullptr;
    QVBoxLayout *m_sections = nullptr;
    QGroupBox *m_mappingBox = nullptr;
    QWidget *m_mappingRows = nullptr;
    // The titles and targets the pickers were built for.
    QStringList m_mappingShape;
    QGroupBox *m_previewBox = nullptr;
    QWidget *m_previewGrid = nullptr;
    QLabel *m_statusSymbol = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_import = nullptr;
};

// Opens the wizard window-modally over `parent` for `entity`; it is deleted once closed.
QDialog *openImportWizard(SessionContext &model, const QString &entity, QWidget *parent);

} // namespace Keldora
