#pragma once

#include <QWidget>

namespace Keldora::Templates {

// Lays its child widgets out in as many equal columns of at least `minColumnWidth` as fit, each as
// high as its size hint, `spacing` apart across and down.
class CardGrid : public QWidget {
    Q_OBJECT

public:
    CardGrid(int minColumnWidth, int spacing, QWidget *parent = nullptr);

    void addCard(QWidget *card);
    int columnCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    int m_minColumnWidth;
    int m_spacing;
    QList<QWidget *> m_cards;
};

} // namespace Keldora::Templates
