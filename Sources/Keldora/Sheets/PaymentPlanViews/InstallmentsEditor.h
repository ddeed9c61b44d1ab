#pragma once

#include "KeldoraKit/PaymentPlan.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace Keldora {

// The form part that splits an invoice into instalments: a count (2 to 12), the first due day and
// monthly or every few days, "Raten erzeugen" to spread the amount evenly, then each instalment's
// amount and day changed or removed; the sum against the amount to pay and the instalments' messages.
// Every change raises `ratesChanged`; the embedder owns and saves the list.
class InstallmentsEditor : public QWidget {
    Q_OBJECT

public:
    explicit InstallmentsEditor(QWidget *parent = nullptr);

    const QList<KeldoraKit::Installment> &rates() const { return m_rates; }
    // The list from outside: rows are built again when their number changed.
    void setRates(QList<KeldoraKit::Installment> rates);
    void setPayableCents(qint64 cents);

    QSpinBox *countField() const { return m_count; }
    QPushButton *generateButton() const { return m_generate; }
    QLabel *sumLabel() const { return m_sum; }
    QLabel *messages() const { return m_messages; }

Q_SIGNALS:
    void ratesChanged();

private:
    void generate();
    void buildRows();
    void showState();

    QList<KeldoraKit::Installment> m_rates;
    qint64 m_payable = 0;
    QSpinBox *m_count;
    QDateEdit *m_firstDue;
    QComboBox *m_interval;
    QSpinBox *m_days;
    QPushButton *m_generate;
    QVBoxLayout *m_rowsLayout;
    QWidget *m_rows = nullptr;
    QLabel *m_sum;
    QLabel *m_messages;
};

} // namespace Keldora
