#include "UI/ReadableToolTips.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace Keldora::UI {

namespace {

class ToolTipSheets : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // On its way to the screen, after Qt has pointed the tip at the sheets of its widget.
        if (event->type() == QEvent::Show && object->isWidgetType() && object->inherits("QTipLabel"))
            giveOwnSheet(*static_cast<QWidget *>(object));
        return false;
    }

private:
    static void giveOwnSheet(QWidget &tip)
    {
        if (tip.style() == QApplication::style())
            return; // under no style sheet: drawn as the desktop draws tips
        const QPalette colours = QToolTip::palette();
        const QString sheet = QStringLiteral("QToolTip { background-color: %1; color: %2; border: 1px solid %3; }")
                                  .arg(colours.color(QPalette::Inactive, QPalette::ToolTipBase).name(QColor::HexRgb),
                                       colours.color(QPalette::Inactive, QPalette::ToolTipText).name(QColor::HexRgb),
                                       colours.color(QPalette::Inactive, QPalette::Mid).name(QColor::HexRgb));
        if (tip.styleSheet() != sheet)
            tip.setStyleSheet(sheet);
    }
};

} // namespace

void keepToolTipsReadable()
{
    QCoreApplication *application = QCoreApplication::instance();
    const QString name = QStringLiteral("readableToolTips");
    if (application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *sheets = new ToolTipSheets(application);
    sheets->setObjectName(name);
    application->installEventFilter(sheets);
}

} // namespace Keldora::UI
