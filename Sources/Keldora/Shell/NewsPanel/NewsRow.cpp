#include "NewsRow.h"

#include "Shell/NewsPanel/NewsBody.h"
#include "Shell/NewsPanel/NewsPanelModel.h"
#include "Shell/NewsPanel/WebLinkButton.h"
#include "UI/BesideOrBelow.h"
#include "UI/Color.h"
#include "UI/FlowLayout.h"
#include "UI/Format.h"

#include "KeldoraKit/News/News.h"
#include "KeldoraKit/News/NewsContent.h"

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

// A capsule badge: "Neu" on red in the text that reads on it, a version outlined in the secondary colour.
QLabel *badge(const QString &text, bool isNewBadge, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(isNewBadge ? QStringLiteral("newBadge") : QStringLiteral("versionBadge"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(scaled(parent->font(), 0.78, isNewBadge ? QFont::DemiBold : QFont::Medium));
    QColor outline = parent->palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.35);
    const int radius = label->fontMetrics().height() / 2 + 1;
    const QColor red(0xFF, 0x3B, 0x30);
    label->setStyleSheet(isNewBadge ? QStringLiteral("QLabel { color: %2; background: %3; border-radius: %1px;"
                                                     " padding: 1px 6px; }")
                                          .arg(radius)
                                          .arg(UI::Color::textOn(red).name(), red.name())
                                    : QStringLiteral("QLabel { color: palette(placeholder-text); border: 1px solid %1;"
                                                     " border-radius: %2px; padding: 0px 5px; }")
                                          .arg(outline.name(QColor::HexArgb))
                                          .arg(radius));
    return label;
}

} // namespace

NewsRow::NewsRow(const Components::Schemas::NewsItem &item, bool isNew, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    // The badges beside the date where the line holds them whole, else on the line below it.
    auto *meta = new QWidget(this);
    auto *metaLayout = new UI::BesideOrBelow(UI::BesideOrBelow::Holds::whole);
    meta->setLayout(metaLayout);
    metaLayout->setContentsMargins(0, 0, 0, 0);
    metaLayout->setSpacing(6);
    if (const auto date = KeldoraKit::News::date(item.date)) {
        const QString text = UI::Format::locale().toString(date->toLocalTime().date(), QStringLiteral("d. MMMM yyyy"));
        QLabel *shown = captionLabel(text, QStringLiteral("date"), meta);
        shown->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        metaLayout->addWidget(shown, 0, Qt::AlignLeft);
    }
    auto *parts = new QWidget(meta);
    // Where even the line below is too short for them all, they wrap onto further lines.
    auto *flow = new UI::FlowLayout(6, parts);
    flow->setContentsMargins(0, 0, 0, 0);
    if (isNew)
        flow->addWidget(badge(QStringLiteral("Neu"), true, parts));
    for (const QString &version : KeldoraKit::News::versionBadges(item))
        flow->addWidget(badge(version, false, parts));
    if (const auto platforms = KeldoraKit::News::platformSummary(item))
        flow->addWidget(captionLabel(*platforms, QStringLiteral("platforms"), parts));
    if (flow->count() > 0)
        metaLayout->addWidget(parts, 1);
    else
        parts->hide();
    layout->addWidget(meta);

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

} // namespace Keldora
