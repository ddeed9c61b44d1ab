#include "ProjectNoticeViews.h"

#include "ApplicationModel/AppModel.h"
#include "Screens/ProjectPage/PageCards.h"
#include "Screens/ProjectPage/ProjectNotices.h"
#include "Screens/ProjectPage/ProjectPage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

} // namespace

QWidget *projectNotices(AppModel &model, const ProjectPage &page, QWidget *parent)
{
    const std::optional<ProjectNotices::DateNotice> date = ProjectNotices::dateNotice(page);
    const std::optional<ProjectNotices::LostNotice> lost =
        ProjectNotices::lostNotice(page, model.meta() ? &*model.meta() : nullptr);
    if (!date && !lost)
        return nullptr;
    auto *notices = new QWidget(parent);
    auto *column = new QVBoxLayout(notices);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    if (date) {
        const bool conflict = date->kind == ProjectNotices::DateNotice::Kind::conflict;
        auto *notice = new Notice(conflict ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.circle.fill"),
                                  conflict ? red : green, date->title, notices);
        notice->setObjectName(QStringLiteral("dateNotice"));
        for (const QString &text : date->lines)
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
        column->addWidget(notice);
    }
    if (lost) {
        auto *notice = new Notice(QStringLiteral("xmark.circle.fill"), red, lost->title, notices);
        notice->setObjectName(QStringLiteral("lostNotice"));
        if (lost->note)
            notice->body()->addWidget(line(*lost->note, notice));
        column->addWidget(notice);
    }
    return notices;
}

} // namespace Keldora
