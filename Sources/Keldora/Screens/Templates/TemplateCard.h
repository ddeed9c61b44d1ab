#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <QAbstractButton>

namespace Keldora::Templates {

// One template in the gallery's grid: a miniature sheet of paper with the start of its text, over
// its name, the caption of its kind and a kind chip. Clickable over its whole area.
class TemplateCard : public QAbstractButton {
    Q_OBJECT

public:
    explicit TemplateCard(TemplateRaw t, QWidget *parent = nullptr);

    const TemplateRaw &templateShown() const { return m_t; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int previewHeight = 150;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPaper(QPainter &painter, const QRectF &band) const;
    void paintFooter(QPainter &painter, const QRectF &footer) const;

    TemplateRaw m_t;
};

// The kind's words and symbol: the e-mail look for the kind "email", the contract look otherwise.
struct KindLook {
    QString caption;
    QString chip;
    QString symbol;
    QString tileColour;

    static KindLook of(const TemplateRaw &t);
};

} // namespace Keldora::Templates
