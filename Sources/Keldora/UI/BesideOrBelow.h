#pragma once

#include <QBoxLayout>

namespace Keldora::UI {

// A row that lays its items side by side where its width holds them all, and one below the other where
// it does not: a page's title with its buttons beside it on a wide page, above them on a narrow one. It
// asks for no more width than its widest item, so that a narrow page does not scroll sideways for it.
class BesideOrBelow final : public QBoxLayout {
    Q_OBJECT

public:
    // What side by side must hold: each item at its least (a title that may wrap), or whole, at its
    // ideal size (a line of badges that would rather go below than wrap beside the date).
    enum class Holds { least, whole };

    explicit BesideOrBelow(Holds holds = Holds::least);

    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // The width of the items side by side, with the spacing and the margins.
    int besideWidth() const;

    Holds m_holds;
};

} // namespace Keldora::UI
