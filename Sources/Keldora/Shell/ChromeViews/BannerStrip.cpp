#include "BannerStrip.h"

#include "Shell/ChromeViews/BannerStripModel.h"
#include "Shell/ChromeViews/BannerText.h"
#include "Shell/ChromeViews/ClampedText.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/KeptRoom.h"
#include "UI/SmallViews.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace Keldora {

namespace {

constexpr int maximumLines = 3;

// One banner: symbol, text and close button on the colour of its kind.
class BannerRow final : public QWidget {
public:
    BannerRow(const BannerStripModel::Banner &banner, BannerStripModel &model, QWidget *parent)
        : QWidget(parent)
        , m_id(banner.id)
        , m_kind(bannerKind(banner.variant))
    {
        setObjectName(QStringLiteral("bannerRow"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 8, 16, 8);
        layout->addWidget(new UI::AppSymbol(m_kind == BannerKind::warning
                                                ? QStringLiteral("exclamationmark.triangle.fill")
                                                : QStringLiteral("info.circle.fill"),
                                            14, this));

        const QString text = bannerText(banner.html);
        auto *label = new ClampedText(text, maximumLines, this);
        label->setObjectName(QStringLiteral("text"));
        label->setToolTip(UI::plainToolTip(text));
        layout->addWidget(label, 1);

        if (!bannerDismissable(banner))
            return;
        auto *close = new QToolButton(this);
        close->setObjectName(QStringLiteral("close"));
        close->setAutoRaise(true);
        close->setIcon(UI::AppSymbol::icon(QStringLiteral("xmark"), 12, {QPalette::WindowText, this}));
        close->setToolTip(QStringLiteral("Banner ausblenden"));
        close->setAccessibleName(QStringLiteral("Banner ausblenden"));
        connect(close, &QToolButton::clicked, &model, [&model, id = banner.id] { model.dismiss(id); });
        layout->addWidget(close);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor background = m_kind == BannerKind::warning ? QColor(255, 149, 0) : UI::Color::keldora(palette());
        background.setAlphaF(m_kind == BannerKind::warning ? 0.15f : 0.12f);
        QPainter(this).fillRect(rect(), background);
    }

public:
    qint64 id() const { return m_id; }

private:
    qint64 m_id;
    BannerKind m_kind;
};

} // namespace

BannerStrip::BannerStrip(UI::ScreenContext &context, QWidget *parent)
    : QWidget(parent)
    , m_model(new BannerStripModel(context, this))
    , m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(m_model, &BannerStripModel::bannersChanged, this, &BannerStrip::rebuild);
}

QList<QWidget *> BannerStrip::rows() const
{
    QList<QWidget *> rows;
    for (int index = 0; index < m_rows->count(); ++index) {
        QWidget *row = m_rows->itemAt(index)->widget();
        if (row && row->objectName() == u"bannerRow")
            rows.append(row);
    }
    return rows;
}

void BannerStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_shownBefore, true))
        m_model->reload();
}

void BannerStrip::rebuild()
{
    const QList<BannerStripModel::Banner> &banners = m_model->banners();
    auto next = banners.begin();
    // Shown at once: a row the layout shows by itself comes only a turn later, and the strip would
    // collapse meanwhile, moving what lies below it twice.
    const auto place = [this](int index, const BannerStripModel::Banner &banner) {
        auto *row = new BannerRow(banner, *m_model, this);
        m_rows->insertWidget(index, row);
        row->show();
    };
    // The rows follow the model's order, as a strip built anew shows them: each place of a banner still
    // there takes the next banner of that order, built anew, and the rest follow below. A row whose
    // banner went leaves its room while the pointer rests on it, so that what lies below does not move
    // under the pointer.
    for (QWidget *row : rows()) {
        const qint64 id = static_cast<BannerRow *>(row)->id();
        const bool stays = std::any_of(banners.begin(), banners.end(), [id](const auto &b) { return b.id == id; });
        if (stays && next != banners.end())
            place(m_rows->indexOf(row), *next++);
        else
            UI::KeptRoom::inPlaceOf(*row, *m_rows);
        // The close button's own click is still running when its row goes: remove rows later.
        m_rows->removeWidget(row);
        row->hide();
        row->setObjectName(QString());
        row->deleteLater();
    }
    for (; next != banners.end(); ++next)
        place(-1, *next);
}

} // namespace Keldora
