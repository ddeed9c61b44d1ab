// The kit's menu of a field's text stands in for Qt's own on every kind of widget whose own menu Qt makes:
// a right click shows a `UI::Menu` (none on a scroll bar), whose entries act on the field once it closed.
#include "UI/FieldMenu.h"
#include "UI/Menu.h"

#include "Support/EventTurns.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace Keldora;

namespace {

// The popup a right click on `widget` (at its middle, or its viewport's for a scroll area) shows.
QWidget *rightClick(QWidget &widget)
{
    QWidget *target = &widget;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(&widget))
        target = area->viewport();
    const QPoint point = target->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, target->mapToGlobal(point), Qt::NoModifier);
    QApplication::sendEvent(target, &click);
    return QApplication::activePopupWidget();
}

// The entry `title` of `menu`; null when it has none.
QAction *entryOf(QWidget &menu, const QString &title)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

struct FieldCase {
    const char *kind;
    // Makes the field under `parent` holding "Hochzeit Blau", all of it selected.
    std::function<QWidget *(QWidget &parent)> make;
    // The field's text as it reads now.
    std::function<QString(QWidget &field)> text;
    bool editable = true;
};

void PrintTo(const FieldCase &row, std::ostream *out)
{
    *out << row.kind;
}

const QString written = QStringLiteral("Hochzeit Blau");

const FieldCase fieldCases[] = {
    {"a line",
     [](QWidget &parent) {
         auto *line = new QLineEdit(written, &parent);
         line->selectAll();
         return line;
     },
     [](QWidget &field) { return static_cast<QLineEdit &>(field).text(); }},
    {"a plain text field",
     [](QWidget &parent) {
         auto *plain = new QPlainTextEdit(written, &parent);
         plain->selectAll();
         return plain;
     },
     [](QWidget &field) { return static_cast<QPlainTextEdit &>(field).toPlainText(); }},
    {"a rich text field",
     [](QWidget &parent) {
         auto *rich = new QTextEdit(&parent);
         rich->setPlainText(written);
         rich->selectAll();
         return rich;
     },
     [](QWidget &field) { return static_cast<QTextEdit &>(field).toPlainText(); }},
    {"a selectable label",
     [](QWidget &parent) {
         auto *label = new QLabel(written, &parent);
         label->setTextInteractionFlags(Qt::TextSelectableByMouse);
         label->setSelection(0, int(written.size()));
         return label;
     },
     [](QWidget &field) { return static_cast<QLabel &>(field).text(); }, false},
};

class FieldMenu : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldMenu, IsTheKitsAndActsOnceItClosed)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *field = GetParam().make(window);
    layout->addWidget(field);
    window.show();
    ASSERT_TRUE(UI::takesFieldMenu(*field));
    QGuiApplication::clipboard()->clear();

    QWidget *menu = rightClick(*field);
    ASSERT_NE(dynamic_cast<UI::Menu *>(menu), nullptr) << "a menu of Qt's showed";
    ASSERT_NE(entryOf(*menu, QStringLiteral("Kopieren")), nullptr);
    EXPECT_EQ(entryOf(*menu, QStringLiteral("Ausschneiden")) != nullptr, GetParam().editable);
    EXPECT_FALSE(entryOf(*menu, QStringLiteral("Rückgängig"))
                 && entryOf(*menu, QStringLiteral("Rückgängig"))->isEnabled())
        << "nothing was typed to take back";
    entryOf(*menu, QStringLiteral("Kopieren"))->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "the entry ran inside the menu's choice";
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), written);
    menu->close();
    KeldoraTest::turnEventLoop();

    if (GetParam().editable) {
        QWidget *again = rightClick(*field);
        ASSERT_NE(again, nullptr);
        entryOf(*again, QStringLiteral("Löschen"))->trigger();
        KeldoraTest::turnEventLoop();
        EXPECT_TRUE(GetParam().text(*field).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FieldMenu, testing::ValuesIn(fieldCases));

// A spin box's own menu waits in an event loop of its own, a scroll bar's too: the spin box shows the
// kit's menu of its number's text, the scroll bar none; a field that asks for a menu of its own keeps it.
TEST(FieldMenus, TakeTheSpinBoxAndTheScrollBarAndLeaveAFieldsOwnMenu)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *spin = new QSpinBox(&window);
    auto *bar = new QScrollBar(Qt::Vertical, &window);
    auto *own = new QLineEdit(&window);
    own->setContextMenuPolicy(Qt::CustomContextMenu);
    int asked = 0;
    QObject::connect(own, &QWidget::customContextMenuRequested, own, [&asked] { ++asked; });
    for (QWidget *each : {static_cast<QWidget *>(spin), static_cast<QWidget *>(bar), static_cast<QWidget *>(own)})
        layout->addWidget(each);
    window.show();

    QWidget *menu = rightClick(*spin);
    ASSERT_NE(dynamic_cast<UI::Menu *>(menu), nullptr);
    EXPECT_NE(entryOf(*menu, QStringLiteral("Alles auswählen")), nullptr);
    menu->close();
    EXPECT_TRUE(UI::takesFieldMenu(*bar));
    EXPECT_EQ(rightClick(*bar), nullptr) << "the scroll bar showed a menu";
    EXPECT_FALSE(UI::takesFieldMenu(*own));
    EXPECT_EQ(rightClick(*own), nullptr);
    EXPECT_EQ(asked, 1);
}

} // namespace
