#include "ShownRecord.h"

#include "UI/KeptNotice.h"
#include "UI/ScreenContext.h"

#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>

namespace Keldora::UI {

namespace {

constexpr char keptProperty[] = "keldoraKeptThroughRemoval";

// What withdrawing leaves enabled: what is kept, and a scroll area, so that what it shows can still be
// read to its end (its content is withdrawn; the wheel over a disabled widget goes to the area).
bool spared(const QWidget &widget)
{
    return keptThroughRemoval(widget) || qobject_cast<const QScrollArea *>(&widget);
}

bool holdsSpared(const QWidget &widget)
{
    if (spared(widget))
        return true;
    const QList<QWidget *> within = widget.findChildren<QWidget *>();
    return std::any_of(within.cbegin(), within.cend(), [](const QWidget *each) { return spared(*each); });
}

} // namespace

ShownRecord::ShownRecord(ScreenContext &context, QWidget &view, RecordRef record, std::function<void()> gone,
                         Follow follow)
    : m_source(&context.removedRecords())
    , m_view(&view)
    , m_record(std::move(record))
    , m_onGone(std::move(gone))
    , m_follow(follow)
{
    m_source->m_shown.append(this);
    if (m_source->isRemoved(m_record)) {
        m_source->m_untold.append(m_record);
        m_source->queueTell();
    }
}

ShownRecord::~ShownRecord()
{
    if (m_source)
        m_source->m_shown.removeOne(this);
}

void ShownRecord::tell()
{
    if (m_gone || !m_view)
        return;
    m_gone = true;
    // A copy runs: the view may end this registration in it.
    if (const std::function<void()> gone = m_onGone)
        gone();
}

std::unique_ptr<ShownRecord> followOnPage(ScreenContext &context, QWidget &page, QBoxLayout &layout, RecordRef record)
{
    QLabel *notice = goneNotice(&page);
    notice->setContentsMargins(16, 10, 16, 10);
    layout.insertWidget(0, notice);
    return std::make_unique<ShownRecord>(
        context, page, record,
        [page = QPointer<QWidget>(&page), notice, record] {
            sayGone(*notice, record);
            withdraw(*page);
        },
        ShownRecord::Follow::byItsReads);
}

namespace {

template <typename Notice>
Notice *asGoneNotice(Notice *notice)
{
    notice->setWordWrap(true);
    notice->setTextFormat(Qt::PlainText);
    notice->setObjectName(QStringLiteral("goneNotice"));
    notice->setAccessibleName(QStringLiteral("Gelöscht"));
    QFont font = notice->font();
    font.setBold(true);
    notice->setFont(font);
    keepThroughRemoval(*notice);
    notice->hide();
    return notice;
}

} // namespace

QLabel *goneNotice(QWidget *parent)
{
    return asGoneNotice(new QLabel(parent));
}

KeptNotice *goneNoticeKeepingRoom(const QString &kind, QWidget *parent)
{
    return asGoneNotice(new KeptNotice(parent, {goneText(kind)}));
}

void sayGone(QLabel &notice, const RecordRef &record)
{
    notice.setText(goneText(record.kind));
    notice.show();
}

namespace {

struct GoneSubject {
    QString shown;
    QString chosen;
};

GoneSubject goneSubject(const QString &kind)
{
    static const QHash<QString, GoneSubject> subjects{
        {QStringLiteral("projects"), {QStringLiteral("Dieses Projekt"), QStringLiteral("Das gewählte Projekt")}},
        {QStringLiteral("contacts"), {QStringLiteral("Dieser Kontakt"), QStringLiteral("Der gewählte Kontakt")}},
        {QStringLiteral("invoices"), {QStringLiteral("Dieser Beleg"), QStringLiteral("Der gewählte Beleg")}},
        {QStringLiteral("messages"), {QStringLiteral("Diese Nachricht"), QStringLiteral("Die gewählte Nachricht")}},
        {QStringLiteral("appointments"), {QStringLiteral("Dieser Termin"), QStringLiteral("Der gewählte Termin")}},
        {QStringLiteral("tasks"), {QStringLiteral("Diese Aufgabe"), QStringLiteral("Die gewählte Aufgabe")}},
    };
    return subjects.value(kind, {QStringLiteral("Dieser Eintrag"), QStringLiteral("Der gewählte Eintrag")});
}

} // namespace

QString goneText(const QString &kind)
{
    return QStringLiteral("%1 wurde inzwischen anderswo gelöscht.").arg(goneSubject(kind).shown);
}

QString goneChoiceText(const QString &kind)
{
    return QStringLiteral("%1 wurde inzwischen anderswo gelöscht.").arg(goneSubject(kind).chosen);
}

void withdraw(QWidget &part)
{
    if (keptThroughRemoval(part))
        return;
    if (auto *area = qobject_cast<QScrollArea *>(&part)) {
        if (area->widget())
            withdraw(*area->widget());
        return;
    }
    if (!holdsSpared(part)) {
        part.setEnabled(false);
        return;
    }
    for (QWidget *child : part.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            withdraw(*child);
    }
}

void keepThroughRemoval(QWidget &widget)
{
    widget.setProperty(keptProperty, true);
}

bool keptThroughRemoval(const QWidget &widget)
{
    return widget.property(keptProperty).toBool();
}

} // namespace Keldora::UI
