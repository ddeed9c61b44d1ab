#pragma once

#include "KeldoraAPI/Schemas/Banner.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

namespace Keldora::UI {
class ScreenContext;
}

namespace Keldora {

// The platform banners above a section's screen, in the order the server gives (the newest first), the
// one order of every strip. Loads at once and again after every change of the banners (a newer load
// makes an older one count for nothing); a failed load leaves the list empty and tells nobody. A
// dismissal hides the banner at once and tells the server in the background, whatever becomes of the
// strip.
class BannerStripModel : public QObject {
    Q_OBJECT

public:
    using Banner = Components::Schemas::Banner;

    explicit BannerStripModel(UI::ScreenContext &context, QObject *parent = nullptr);

    const QList<Banner> &banners() const { return m_banners; }
    // Hides every banner of that id and reports the dismissal to the server.
    void dismiss(qint64 id);
    // Loads again, as the strip comes back on screen: what changed meanwhile outside the program (a
    // banner saved in another's console) shows, as the screen's own data do.
    void reload();

Q_SIGNALS:
    void bannersChanged();

private:
    QCoro::Task<> load(quint64 generation);

    UI::ScreenContext &m_context;
    quint64 m_generation = 0;
    QList<Banner> m_banners;
};

} // namespace Keldora
