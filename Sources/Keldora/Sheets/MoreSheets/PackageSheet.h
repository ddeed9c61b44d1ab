#pragma once

#include "Sheets/MoreSheets/PackageDraft.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace Keldora {

class SessionContext;
class PaymentPlanEditor;

namespace UI {
class RichTextField;
}

// A category the package may belong to, as the studio settings list them.
struct PackageCategory {
    QString key;
    QString label;
};

// "Neue Leistung" / "Leistung bearbeiten": a service package of the catalogue with its price,
// unit, category, formatted description, add-on options and, when it has one, its own payment plan.
// It saves through "packages.save"; a failure shows in red inside the sheet, which keeps every value
// as typed. A running save is never cancelled: closed meanwhile, it still finishes.
class PackageSheet : public QDialog {
    Q_OBJECT

public:
    PackageSheet(SessionContext &model, PackageDraft draft, QList<PackageCategory> categories,
                 QWidget *parent = nullptr);

    const PackageDraft &draft() const { return m_draft; }
    // Whether the save runs now.
    bool saving() const;

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *priceField() const { return m_price; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLineEdit *unitField() const { return m_unit; }
    QComboBox *categoryPicker() const { return m_category; }
    UI::RichTextField *descriptionField() const { return m_description; }
    QPlainTextEdit *optionsField() const { return m_options; }
    QCheckBox *planToggle() const { return m_planToggle; }
    // The plan's editor while the package has a plan of its own.
    PaymentPlanEditor *planEditor() const { return m_planEditor; }
    QLabel *errorLabel() const { return m_error; }
    QPushButton *saveButton() const { return m_save; }

    // Saves, when saving is allowed and no save runs.
    void save();

private:
    QCoro::Task<> run();
    void showPlan();
    void showState();

    QPointer<SessionContext> m_model;
    PackageDraft m_draft;
    QLineEdit *m_name;
    QLabel *m_priceLabel;
    QLineEdit *m_price;
    QLineEdit *m_unit;
    QComboBox *m_category;
    UI::RichTextField *m_description;
    QPlainTextEdit *m_options;
    QCheckBox *m_planToggle;
    QVBoxLayout *m_planBox;
    QLabel *m_planHint;
    PaymentPlanEditor *m_planEditor = nullptr;
    QLabel *m_error;
    QProgressBar *m_busy;
    QPushButton *m_save;
};

// Opens the sheet window-modally over `parent`; it is deleted once closed.
QDialog *openPackageSheet(SessionContext &model, PackageDraft draft, QList<PackageCategory> categories,
                          QWidget *parent);

} // namespace Keldora
