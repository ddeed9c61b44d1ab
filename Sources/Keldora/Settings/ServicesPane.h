#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

namespace Keldora {

class SessionContext;

// An active product of the catalogue.
struct ProductLine {
    qint64 id{};
    QString name;
    QString description;
    qint64 unitPriceCents{};
    QString unit;
    friend bool operator==(const ProductLine &, const ProductLine &) = default;
};

// "Leistungen": the service packages of the studio settings and the active products of the
// catalogue with their prices in the studio's pricing mode; each opens its sheet, and each can be
// deleted after a question.
class ServicesPane : public QWidget {
    Q_OBJECT

public:
    explicit ServicesPane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }
    const QList<ProductLine> &products() const { return m_products; }

Q_SIGNALS:
    void productsChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> loadProducts(quint64 generation);

    SessionContext &m_model;
    QWidget *m_loader;
    QList<ProductLine> m_products;
    quint64 m_productsGeneration = 0;
    // A change of the products came while the pane was out of sight.
    bool m_productsMissed = false;
};

} // namespace Keldora
