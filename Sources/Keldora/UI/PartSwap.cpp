#include "PartSwap.h"

#include <QLayout>
#include <QWidget>

namespace Keldora::UI {

namespace {

constexpr const char *recordProperty = "keldoraRecordId";

FocusPlace::Step stepOf(const QWidget &widget)
{
    return {.kind = widget.metaObject()->className(),
            .name = widget.objectName(),
            .accessibleName = widget.accessibleName(),
            .record = widget.property(recordProperty)};
}

bool alike(const FocusPlace::Step &a, const FocusPlace::Step &b)
{
    return a.kind == b.kind && a.name == b.name && a.accessibleName == b.accessibleName && a.record == b.record;
}

// The widgets directly under `parent` alike to `step`, in the order they were made.
QList<QWidget *> alikeUnder(const QWidget &parent, const FocusPlace::Step &step)
{
    QList<QWidget *> found;
    for (QWidget *each : parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (alike(stepOf(*each), step))
            found.append(each);
    }
    return found;
}

} // namespace

void setRecordIdentity(QWidget &widget, qint64 id)
{
    widget.setProperty(recordProperty, id);
}

std::optional<FocusPlace> focusPlace(const QWidget &part)
{
    QWidget *focused = part.window()->focusWidget();
    if (!focused || !part.isAncestorOf(focused))
        return std::nullopt;
    FocusPlace place;
    for (QWidget *each = focused; each != &part; each = each->parentWidget()) {
        FocusPlace::Step step = stepOf(*each);
        step.among = alikeUnder(*each->parentWidget(), step).indexOf(each);
        place.steps.prepend(std::move(step));
    }
    return place;
}

void focusAt(QWidget &fresh, const std::optional<FocusPlace> &place)
{
    if (!place)
        return;
    QWidget *heir = &fresh;
    for (const FocusPlace::Step &step : place->steps) {
        const QList<QWidget *> alikes = alikeUnder(*heir, step);
        if (step.among >= alikes.size()) {
            heir = &fresh;
            break;
        }
        heir = alikes.at(step.among);
    }
    if (heir->focusPolicy() == Qt::NoFocus)
        heir = &fresh;
    heir->setFocus(Qt::OtherFocusReason);
}

void replacePart(QLayout &layout, QWidget *part, QWidget *fresh)
{
    delete layout.replaceWidget(part, fresh);
    showAsLaidOut(*fresh);
    focusAt(*fresh, focusPlace(*part));
    part->hide();
    part->setParent(nullptr);
    part->deleteLater();
}

QWidget *noPart(QWidget *parent)
{
    auto *none = new QWidget(parent);
    none->hide();
    return none;
}

void showAsLaidOut(QWidget &widget)
{
    if (!(widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide)))
        widget.show();
}

} // namespace Keldora::UI
