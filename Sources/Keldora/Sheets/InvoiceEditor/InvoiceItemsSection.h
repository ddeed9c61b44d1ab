#pragma once

#include "Sheets/InvoiceEditor/InvoiceEditorSection.h"

#include <QList>
#include <QUuid>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace Keldora {

// "Positionen": one row per position with its own total as typed, "Position hinzufügen" and the
// catalogue menu "Aus Katalog". The rows are built again only when positions come or go, so a field
// being typed in keeps its focus.
class InvoiceItemsSection : public InvoiceEditorSection {
    Q_OBJECT

public:
    InvoiceItemsSection(InvoiceEditorDraft &draft, QWidget *parent);

    void showDraft() override;

    QPushButton *addButton() const { return m_add; }
    QToolButton *catalogButton() const { return m_catalog; }
    QLabel *priceHeader() const { return m_priceHeader; }

private:
    struct Row {
        QUuid id;
        QLineEdit *name;
        QLineEdit *quantity;
        QLineEdit *price;
        QLabel *total;
        QPushButton *remove;
    };

    void buildRows();
    QWidget *row(const QUuid &id, QWidget *parent);
    void showCatalog();

    QVBoxLayout *m_rowsLayout;
    QWidget *m_rows = nullptr;
    QList<Row> m_shown;
    QLabel *m_priceHeader;
    QPushButton *m_add;
    QToolButton *m_catalog;
};

} // namespace Keldora
