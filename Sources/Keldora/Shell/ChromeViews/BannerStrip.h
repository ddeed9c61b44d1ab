#pragma once

#include <QWidget>

class QVBoxLayout;

namespace Keldora::UI {
class ScreenContext;
}

namespace Keldora {

class BannerStripModel;

// The platform banners over a section's screen, one full-width row each in the model's order: the
// kind's symbol, the banner's text (at most three lines) and "Banner ausblenden". Without banners it
// takes no space. Each time it comes on screen again (a page over the screen closed, the window
// restored) it loads again, as the screen's own content does.
class BannerStrip : public QWidget {
    Q_OBJECT

public:
    explicit BannerStrip(UI::ScreenContext &context, QWidget *parent = nullptr);

    BannerStripModel *model() const { return m_model; }
    // The rows, top to bottom.
    QList<QWidget *> rows() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    BannerStripModel *m_model;
    QVBoxLayout *m_rows;
    // The model loads as it is made; the first show needs no second load.
    bool m_shownBefore = false;
};

} // namespace Keldora
