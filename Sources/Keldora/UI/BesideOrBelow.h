#pragma once

#include <QBoxLayout>

namespace Keldora::UI {

// A row that lays its items side by side where its width holds them all at their least, and one below
// the other where it does not: a page's title with its buttons beside it on a wide page, above them on
// a narrow one. It asks for no more width than its widest item, so that a narrow page does not scroll
// sideways for it.
class BesideOrBelow final : public QBoxLayout {
    Q_OBJECT

public:
    BesideOrBelow();

    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // The least width of the items side by side, with the spacing and the margins.
    int besideWidth() const;
};

} // namespace Keldora::UI
