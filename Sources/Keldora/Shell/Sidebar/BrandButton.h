#pragma once

#include <QAbstractButton>

namespace Keldora {

// The brand in the sidebar's header: the wordmark, 24 high at the leading edge, cross-fades into
// the small mark, 30 high and centred, as the sidebar narrows.
class BrandButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit BrandButton(QWidget *parent = nullptr);

    void setProgress(qreal progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_progress = 1;
};

} // namespace Keldora
