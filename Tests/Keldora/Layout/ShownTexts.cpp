/*
 * Collects the texts in sight in a window by going through its descendant widgets and turning each
 * into zero or more entries. Item views and tab bars yield one entry per cell or tab, while other
 * controls yield at most one, from their text and the rectangle that text lies in. Each rectangle
 * starts out in the coordinates of the widget that draws the text, is clipped to what is in sight
 * and is then mapped to the window; an empty result drops the entry. Nothing is kept between
 * calls, so the entries describe the window as it stood at that moment.
 */
#include "ShownTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

namespace KeldoraTest {

namespace {

bool isLarge(const QFont &font)
{
    // QFontInfo gives a size in points even for a font set in pixels, where QFont itself reports
    // -1. Bold 14 pt is large, regular 14 pt is not.
    const QFontInfo info(font);
    return info.pointSizeF() >= 18 || (info.pointSizeF() >= 14 && info.weight() >= QFont::Bold);
}

// The part of `area` (in `widget`'s coordinates) in sight in `window`.
QRect inSight(const QWidget &widget, const QRect &area, const QWidget &window)
{
    // The visible region already leaves out what ancestors clip, so text scrolled out of its
    // parent comes back as an empty rectangle. `window` has to be an ancestor of `widget` for the
    // mapping to hold.
    const QRect shown = widget.visibleRegion().boundingRect().intersected(area);
    return shown.isEmpty() ? QRect() : shown.translated(widget.mapTo(&window, QPoint()));
}

// What a control shows as text, or nothing where it shows none.
QString textOf(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return label->pixmap().isNull() && !label->movie() ? label->text() : QString();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return button->text();
    // displayText() gives what the echo mode shows, so a password field yields its mask and not
    // the password.
    if (const auto *field = qobject_cast<const QLineEdit *>(&widget))
        return field->text().isEmpty() ? field->placeholderText() : field->displayText();
    if (const auto *area = qobject_cast<const QPlainTextEdit *>(&widget))
        return area->toPlainText().isEmpty() ? area->placeholderText() : area->toPlainText().left(40);
    if (const auto *area = qobject_cast<const QTextEdit *>(&widget))
        return area->toPlainText().isEmpty() ? area->placeholderText() : area->toPlainText().left(40);
    if (const auto *combo = qobject_cast<const QComboBox *>(&widget))
        return combo->isEditable() ? QString() : combo->currentText(); // an editable one's field is a line edit
    return {};
}

// The widget a control draws its text on: a text area's viewport, else itself.
const QWidget &drawnOn(const QWidget &widget)
{
    // A viewport's coordinates begin inside the frame, so places on it must be mapped from the
    // viewport and not from the outer widget.
    const auto *scrolled = qobject_cast<const QAbstractScrollArea *>(&widget);
    return scrolled ? *scrolled->viewport() : widget;
}

// Where in `widget` its text lies: a button's or a combo box's contents, inside its frame and without
// its menu's arrow or its check box, which show a control's state, not text.
QRect textPlace(const QWidget &widget)
{
    const QStyle &style = *widget.style();
    if (qobject_cast<const QPushButton *>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(&widget);
        return style.subElementRect(QStyle::SE_PushButtonContents, &option, &widget).adjusted(2, 2, -2, -2);
    }
    if (qobject_cast<const QComboBox *>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(&widget);
        return style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &widget);
    }
    if (qobject_cast<const QCheckBox *>(&widget) || qobject_cast<const QRadioButton *>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(&widget);
        return style.subElementRect(qobject_cast<const QCheckBox *>(&widget) ? QStyle::SE_CheckBoxContents
                                                                             : QStyle::SE_RadioButtonContents,
                                    &option, &widget);
    }
    if (const auto *tool = qobject_cast<const QToolButton *>(&widget)) {
        QRect place = widget.rect();
        // With an indicator 12 pixels wide, a button 80 wide keeps 64: its right edge goes from 79
        // to 63.
        if (tool->menu() || tool->popupMode() != QToolButton::DelayedPopup)
            place.setRight(place.right() - style.pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &widget) - 4);
        return place;
    }
    return widget.rect();
}

void addCells(const QAbstractItemView &view, const QWidget &window, QList<ShownText> &texts)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return;
    const QWidget &viewport = *view.viewport();
    // Takes the row's index in column 0. A cell holding an index widget is skipped here because
    // that widget is a descendant of the window and is met on its own in shownTexts().
    const auto addRow = [&](const QModelIndex &first) {
        for (int column = 0; column < model->columnCount(first.parent()); ++column) {
            const QModelIndex index = first.siblingAtColumn(column);
            if (!index.flags().testFlag(Qt::ItemIsEnabled) || view.indexWidget(index))
                continue;
            const QRect where = inSight(viewport, view.visualRect(index), window);
            if (!where.isEmpty())
                texts.append({&view, where, index.data(Qt::DisplayRole).toString(), false});
        }
    };
    // A row starting exactly at the viewport's height still passes, but inSight() then finds
    // nothing of it.
    const auto below = [&](const QModelIndex &index) { return view.visualRect(index).top() > viewport.height(); };
    if (const auto *tree = qobject_cast<const QTreeView *>(&view)) {
        // indexBelow() steps through expanded children too, which a loop over the top-level rows
        // would miss. An empty tree gives an invalid index at once.
        for (QModelIndex index = tree->indexAt(QPoint(1, 1)); index.isValid() && !below(index);
             index = tree->indexBelow(index))
            addRow(index.siblingAtColumn(0));
        return;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // A row 20 high with its top at -20 has its bottom at -1 and is skipped; at -19 one pixel
        // still shows.
        if (view.visualRect(index).bottom() >= 0 && !below(index))
            addRow(index);
    }
}

} // namespace

QList<ShownText> shownTexts(const QWidget &window)
{
    QList<ShownText> texts;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // Dialogs and popups can be children of the window yet are windows of their own, so they
        // are left out. `window` must itself be top-level and shown, or nothing matches.
        if (widget->window() != &window || !widget->isVisible() || !widget->isEnabled())
            continue;
        // Has to come before textOf(), which knows no item views and would return nothing for
        // them.
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
            addCells(*view, window, texts);
            continue;
        }
        if (const auto *bar = qobject_cast<const QTabBar *>(widget)) {
            for (int tab = 0; tab < bar->count(); ++tab) {
                const QRect where = inSight(*bar, bar->tabRect(tab).adjusted(4, 4, -4, -4), window);
                // A single tab can be disabled while its bar is enabled, so the check above does
                // not cover it.
                if (bar->isTabEnabled(tab) && !where.isEmpty())
                    texts.append({bar, where, bar->tabText(tab), isLarge(bar->font())});
            }
            continue;
        }
        const QString text = textOf(*widget);
        if (text.trimmed().isEmpty())
            continue;
        const QWidget &drawn = drawnOn(*widget);
        const QRect where = inSight(drawn, &drawn == widget ? textPlace(*widget) : drawn.rect(), window);
        if (!where.isEmpty())
            texts.append({widget, where, text, isLarge(widget->font())});
    }
    return texts;
}

QString widgetPath(const QWidget &widget, const QWidget &window)
{
    QStringList names;
    // Goes upwards and prepends, so the outermost name comes first; beyond five names the outer
    // ones are dropped. An unnamed QLabel in `browserWait` directly under the window gives
    // "browserWait/QLabel", and the window itself gives an empty string.
    for (const QWidget *each = &widget; each && each != &window && names.size() < 5; each = each->parentWidget())
        names.prepend(each->objectName().isEmpty() ? QString::fromLatin1(each->metaObject()->className())
                                                   : each->objectName());
    return names.join(u'/');
}

} // namespace KeldoraTest
