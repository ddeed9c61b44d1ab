#include "NewsRow.h"

#include "Shell/NewsPanel/NewsBody.h"
#include "Shell/NewsPanel/NewsPanelModel.h"
#include "Shell/NewsPanel/WebLinkButton.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/News/News.h"
#include "KeldoraKit/News/NewsContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QFont scaled(QFont font, qreal factor, QFont::Weight weight = QFont::Normal)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

QLabel *captionLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(scaled(parent->font(), 0.85));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A capsule badge: "Neu" white on red, a version outlined in the secondary colour.
QLabel *badge(const QString &text, bool isNewBadge, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(isNewBadge ? QStringLiteral("newBadge") : QStringLiteral("versionBadge"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(scaled(parent->font(), 0.78, isNewBadge ? QFont::DemiBold : QFont::Medium));
    QColor outline = parent->palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.35);
    const int radius = label->fontMetrics().height() / 2 + 1;
    label->setStyleSheet(isNewBadge ? QStringLiteral("QLabel { color: white; background: #FF3B30; border-radius: %1px;"
                                                     " padding: 1px 6px; }")
                                          .arg(radius)
                                    : QStringLiteral("QLabel { color: palette(placeholder-text); border: 1px solid %1;"
                                                     " border-radius: %2px; padding: 0px 5px; }")
                                          .arg(outline.name(QColor::HexArgb))
                                          .arg(radius));
    return label;
}

} // namespace

NewsRow::NewsRow(const Components::Schemas::NewsItem &item, bool isNew, QWidget *parent)
    : QWidget(parent)
    , m_meta(new QWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_meta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *metaLayout = new QHBoxLayout(m_meta);
    metaLayout->setContentsMargins(0, 0, 0, 0);
    metaLayout->setSpacing(6);
    if (const auto date = KeldoraKit::News::date(item.date)) {
        const QString text = UI::Format::locale().toString(date->toLocalTime().date(), QStringLiteral("d. MMMM yyyy"));
        QLabel *shown = captionLabel(text, QStringLiteral("date"), m_meta);
        shown->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        metaLayout->addWidget(shown);
    }
    if (isNew)
        m_metaParts.append(badge(QStringLiteral("Neu"), true, m_meta));
    for (const QString &version : KeldoraKit::News::versionBadges(item))
        m_metaParts.append(badge(version, false, m_meta));
    if (const auto platforms = KeldoraKit::News::platformSummary(item))
        m_metaParts.append(captionLabel(*platforms, QStringLiteral("platforms"), m_meta));
    QStringList texts;
    for (QLabel *part : std::as_const(m_metaParts)) {
        metaLayout->addWidget(part);
        texts.append(part->text());
    }
    metaLayout->addStretch();
    if (!texts.isEmpty())
        m_metaToolTip = UI::plainToolTip(texts.join(QStringLiteral(" · ")));
    layout->addWidget(m_meta);

    auto *title = new QLabel(item.title, this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setFont(scaled(font(), 1.0, QFont::DemiBold));
    layout->addWidget(title);

    layout->addWidget(new NewsBody(KeldoraKit::NewsContent::blocks(item.html, item.text), this));

    if (const auto roadmap = NewsPanelModel::roadmapLink(item)) {
        auto *link = new WebLinkButton(QStringLiteral("In der Roadmap ansehen"), *roadmap, this);
        link->setObjectName(QStringLiteral("roadmapLink"));
        link->setFont(scaled(font(), 0.85));
        layout->addWidget(link, 0, Qt::AlignLeft);
    }
}

void NewsRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitMeta();
}

void NewsRow::fitMeta()
{
    const int spacing = m_meta->layout()->spacing();
    const QLabel *date = m_meta->findChild<QLabel *>(QStringLiteral("date"));
    int used = date ? date->sizeHint().width() : -spacing;
    bool fits = true;
    for (QLabel *part : std::as_const(m_metaParts)) {
        used += spacing + part->sizeHint().width();
        fits = fits && used <= width();
        part->setVisible(fits);
    }
    m_meta->setToolTip(fits ? QString() : m_metaToolTip);
}

} // namespace Keldora
