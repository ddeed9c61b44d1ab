#pragma once

#include <QDate>
#include <QGroupBox>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDateEdit;

namespace Keldora {

struct InvoiceEditorDraft;

// One titled section of the offer and invoice editor's form. It writes what the user does into the
// shared draft and says so with `edited`; `showDraft` brings its controls up to date after any edit.
class InvoiceEditorSection : public QGroupBox {
    Q_OBJECT

public:
    InvoiceEditorSection(const QString &title, InvoiceEditorDraft &draft, QWidget *parent);

    virtual void showDraft() = 0;

Q_SIGNALS:
    void edited();

protected:
    InvoiceEditorDraft &m_draft;
};

// Buttons side by side of which one is chosen, as one segmented control; each carries its index.
QButtonGroup *segmentedControl(const QStringList &titles, QWidget *parent);
// Checks the segment without raising the group's signals.
void chooseSegment(QButtonGroup *group, int index);

// A switch with a day picker for a day that may be absent: switching on gives today, off none.
class OptionalDateRow : public QWidget {
    Q_OBJECT

public:
    OptionalDateRow(const QString &label, QWidget *parent);

    void setDate(const std::optional<QDate> &date);
    QCheckBox *toggle() const { return m_toggle; }
    QDateEdit *picker() const { return m_picker; }

Q_SIGNALS:
    void dateChanged(std::optional<QDate> date);

private:
    QCheckBox *m_toggle;
    QDateEdit *m_picker;
};

} // namespace Keldora
