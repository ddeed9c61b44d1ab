#pragma once

#include <QString>
#include <QWidget>

namespace Keldora::UI {

// One offer or invoice as a list shows it: the title and date already made for display, the gross
// amount in cents and the status as the server sends it.
struct InvoiceLine {
    qint64 id = 0;
    QString title;
    QString date;
    qint64 gross = 0;
    QString status;

    friend bool operator==(const InvoiceLine &, const InvoiceLine &) = default;
};

// The German word of an invoice status ("bezahlt" gives "Bezahlt"); any other text comes back as it is.
QString invoiceStatusLabel(const QString &status);

// An invoice line as a bordered row without button chrome: title and date, the amount, and the status
// chip (filled in the brand colour only when paid). A click anywhere in it is `activated`.
class InvoiceLineRow : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceLineRow(InvoiceLine line, QWidget *parent = nullptr);

    const InvoiceLine &line() const { return m_line; }

Q_SIGNALS:
    void activated(qint64 id);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    InvoiceLine m_line;
};

} // namespace Keldora::UI
