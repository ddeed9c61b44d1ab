#pragma once

#include <QWidget>

class QVBoxLayout;

namespace Keldora::UI {
class ScreenContext;
}

namespace Keldora {

class BannerStripModel;

// The platform banners over a section's screen, one full-width row each: the kind's symbol, the
// banner's text (at most three lines) and "Banner ausblenden". Without banners it takes no space.
class BannerStrip : public QWidget {
    Q_OBJECT

public:
    explicit BannerStrip(UI::ScreenContext &context, QWidget *parent = nullptr);

    BannerStripModel *model() const { return m_model; }
    // The rows, top to bottom.
    QList<QWidget *> rows() const;

private:
    void rebuild();

    BannerStripModel *m_model;
    QVBoxLayout *m_rows;
};

} // namespace Keldora
