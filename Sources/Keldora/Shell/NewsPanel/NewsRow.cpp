#include "NewsRow.h"

#include "Shell/NewsPanel/NewsBody.h"
#include "Shell/NewsPanel/NewsPanelModel.h"
#include "Shell/NewsPanel/WebLinkButton.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/News/News.h"
#include "KeldoraKit/News/NewsContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace Keldora {

using namespace Qt::Literals::StringLiterals;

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

// What a part keeps whole when it is cut: its last word, the version of a version badge.
QString keptWhole(const QString &text)
{
    const qsizetype space = text.lastIndexOf(u' ');
    return space > 0 ? text.mid(space) : QString();
}

// What a part keeps however short it is cut: its first word, and the last it keeps whole.
QString shortest(const QString &text)
{
    const QString kept = keptWhole(text);
    const QString head = text.chopped(kept.size());
    const QString first = head.section(u' ', 0, 0);
    return first == head ? text : first + u'…' + kept;
}

// The part's text in `width`: its first words end in "…" before the last one, and never before the
// end of its first word.
QString cut(const QString &text, const QFontMetrics &metrics, int width)
{
    const QString kept = keptWhole(text);
    const QString elided =
        metrics.elidedText(text.chopped(kept.size()), Qt::ElideRight, width - metrics.horizontalAdvance(kept)) + kept;
    const QString least = shortest(text);
    return elided.size() < least.size() ? least : elided;
}

// The narrowest a part may be cut to.
int shortestCut(const QString &text, const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(shortest(text));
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
    QList<QLabel *> parts;
    if (isNew)
        parts.append(badge(QStringLiteral("Neu"), true, m_meta));
    for (const QString &version : KeldoraKit::News::versionBadges(item))
        parts.append(badge(version, false, m_meta));
    if (const auto platforms = KeldoraKit::News::platformSummary(item))
        parts.append(captionLabel(*platforms, QStringLiteral("platforms"), m_meta));
    QStringList texts;
    for (QLabel *part : std::as_const(parts)) {
        metaLayout->addWidget(part);
        texts.append(part->text());
        const int whole = part->sizeHint().width();
        m_metaParts.append({part, part->text(), whole, whole - part->fontMetrics().horizontalAdvance(part->text())});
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
    // Each part costs its width and the spacing before it; without a date the first has none.
    const int room = width() - (date ? date->sizeHint().width() : -spacing);
    qsizetype shown = m_metaParts.size();
    std::optional<int> widest;
    for (; shown > 0; --shown) {
        QList<int> wholes;
        for (qsizetype at = 0; at < shown; ++at)
            wholes.append(m_metaParts.at(at).whole);
        widest = commonWidest(wholes, room - int(shown) * spacing);
        const auto tooNarrow = [&widest](const MetaPart &part) {
            return widest && *widest < part.whole
                && *widest - part.frame < shortestCut(part.text, part.label->fontMetrics());
        };
        if (!std::any_of(m_metaParts.cbegin(), m_metaParts.cbegin() + shown, tooNarrow))
            break;
    }
    for (qsizetype at = 0; at < m_metaParts.size(); ++at) {
        const MetaPart &part = m_metaParts.at(at);
        const bool cuts = at < shown && widest && *widest < part.whole;
        part.label->setText(cuts ? cut(part.text, part.label->fontMetrics(), *widest - part.frame) : part.text);
        part.label->setVisible(at < shown);
    }
    m_meta->setToolTip(shown < m_metaParts.size() || widest ? m_metaToolTip : QString());
}

std::optional<int> NewsRow::commonWidest(QList<int> widths, int room)
{
    if (std::accumulate(widths.cbegin(), widths.cend(), 0) <= room)
        return std::nullopt;
    std::sort(widths.begin(), widths.end());
    qsizetype rest = widths.size();
    for (const int width : std::as_const(widths)) {
        if (width * rest > room)
            break;
        room -= width;
        --rest;
    }
    return std::max(room, 0) / std::max<qsizetype>(rest, 1);
}

} // namespace Keldora
