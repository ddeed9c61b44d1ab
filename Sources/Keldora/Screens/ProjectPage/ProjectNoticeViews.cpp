#include "ProjectNoticeViews.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/PageCards.h"
#include "Screens/ProjectPage/ProjectNotices.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "UI/PartSwap.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <type_traits>

namespace Keldora {

namespace {

const QColor red(0xE5, 0x48, 0x4D);
const QColor green(0x30, 0xA4, 0x6C);

QLabel *line(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget *dateNoticeView(NavigationContext &model, const ProjectNotices::DateNotice &date, QWidget *parent)
{
    const bool conflict = date.kind == ProjectNotices::DateNotice::Kind::conflict;
    auto *notice =
        new Notice(conflict ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.circle.fill"),
                   conflict ? red : green, date.title, parent);
    notice->setObjectName(QStringLiteral("dateNotice"));
    for (const QString &text : date.lines)
        notice->body()->addWidget(line(text, notice));
    if (conflict) {
        auto *calendar = new QPushButton(QStringLiteral("Zum Kalender"), notice);
        calendar->setFlat(true);
        calendar->setCursor(Qt::PointingHandCursor);
        calendar->setToolTip(QStringLiteral("Kalender öffnen"));
        QObject::connect(calendar, &QPushButton::clicked, notice,
                         [&model] { model.setSection(SidebarItem::calendar); });
        notice->body()->addWidget(calendar, 0, Qt::AlignLeft);
    }
    return notice;
}

QWidget *lostNoticeView(const ProjectNotices::LostNotice &lost, QWidget *parent)
{
    auto *notice = new Notice(QStringLiteral("xmark.circle.fill"), red, lost.title, parent);
    notice->setObjectName(QStringLiteral("lostNotice"));
    if (lost.note)
        notice->body()->addWidget(line(*lost.note, notice));
    return notice;
}

// A part of `parts` showing `noticeOf(page)` as `view` builds it, hidden while there is none.
template <class NoticeOf, class View>
QWidget *noticePart(UI::ValueParts<ProjectPage> &parts, NoticeOf noticeOf, View view, QWidget *parent)
{
    using Shown = std::decay_t<std::invoke_result_t<NoticeOf &, const ProjectPage &>>;
    QWidget *part = parts.rebuilt(
        noticeOf,
        [view = std::move(view)](const Shown &notice, QWidget *parent) {
            return notice ? view(*notice, parent) : UI::noPart(parent);
        },
        parent);
    return parts.shownWhile([noticeOf](const ProjectPage &page) { return noticeOf(page).has_value(); }, part);
}

} // namespace

UI::PartsView<ProjectPage> *projectNotices(NavigationContext &model, QWidget *parent)
{
    QVBoxLayout *column = nullptr;
    auto *notices = UI::partsColumn<ProjectPage>(parent, column, 20);
    notices->setObjectName(QStringLiteral("projectNotices"));
    UI::ValueParts<ProjectPage> &parts = notices->parts();
    const auto dateOf = [](const ProjectPage &page) { return ProjectNotices::dateNotice(page); };
    const auto lostOf = [&model](const ProjectPage &page) {
        return ProjectNotices::lostNotice(page, model.meta() ? &*model.meta() : nullptr);
    };
    column->addWidget(noticePart(
        parts, dateOf, [&model](const auto &date, QWidget *parent) { return dateNoticeView(model, date, parent); },
        notices));
    column->addWidget(noticePart(parts, lostOf, &lostNoticeView, notices));
    // An empty place takes no room, nor the spacing around it.
    parts.shownWhile([dateOf, lostOf](const ProjectPage &page) { return dateOf(page) || lostOf(page); }, notices);
    return notices;
}

} // namespace Keldora
