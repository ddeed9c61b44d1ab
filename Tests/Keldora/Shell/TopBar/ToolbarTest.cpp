// The bar's assistant button (its face's motion, when it turns, reduced motion, hover), the search
// button and the menu "Neu".
#include "Keldora/ApplicationModel/OfflineModel.h"
#include "Support/EventTurns.h"
#include "Support/MotionScope.h"
#include "Support/Printers.h"
#include "Support/SamePicture.h"

#include "Shell/TopBar/KAIButtonFace.h"
#include "Shell/TopBar/KAIButtonMotion.h"
#include "Shell/TopBar/KAIRingFrames.h"
#include "Shell/TopBar/KeldoAIButton.h"
#include "Shell/TopBar/NewMenu.h"
#include "Shell/TopBar/SearchButton.h"
#include "UI/SymbolTable.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::OfflineModel;
using Overlay = AppModel::Overlay;

namespace {

TEST(KAIButtonFace, AngleAndPulseFollowTheClock)
{
    struct Case {
        double time;
        double angle;
        double pulse;
    };
    const Case cases[] = {
        {0, 0, 0}, // still: reduced motion
        {2, 180, 0.8536}, // half a turn; the pulse past its peak
        {1.6, 144, 1}, // the pulse at its peak
        {3.2, 288, 0}, // the pulse back at rest
        {4, 0, 0.5}, // one full turn
        {-1, -90, 0.6913}, // the remainder keeps the sign of the time
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(KAIButtonFace::sweepAngle(c.time), c.angle, 1e-9) << c.time;
        EXPECT_NEAR(KAIButtonFace::pulse(c.time), c.pulse, 1e-4) << c.time;
    }
    EXPECT_EQ(KAIButtonFace::frameTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 2, 500), Qt::UTC)), 2.5);
}

// The ring's colours follow one another clockwise from its start angle: a quarter turn on (below the
// middle) lies between the light second and third colours, three quarters on (above the middle)
// between the lightest fourth and the dark fifth.
TEST(KAIButtonFace, RingColoursRunClockwise)
{
    QImage image(160, 54, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    KAIButtonFace{}.paint(painter, QRectF(image.rect()), {Qt::black, Qt::black, Qt::white});
    painter.end();
    // The capsule spans rows 11 to 42; its ring lies on the outermost row and a half.
    const QColor below = image.pixelColor(80, 42);
    const QColor above = image.pixelColor(80, 11);
    EXPECT_NEAR(below.red(), 0xE1, 6);
    EXPECT_NEAR(below.blue(), 0x99, 6);
    EXPECT_NEAR(above.red(), 0xBB, 6);
    EXPECT_NEAR(above.blue(), 0x68, 6);
}

// The ring is drawn once for each step of its turn and then copied: a copied frame looks as the ring
// drawn at that step's angle, and an angle takes the nearest step.
TEST(KAIRingFrames, CopiesTheRingDrawnAtTheNearestStep)
{
    struct Case {
        double angle;
        int step;
    };
    const Case cases[] = {{0, 0}, {2.2, 0}, {2.3, 1}, {4.5, 1}, {180, 40}, {357.7, 79}, {357.8, 0}, {360, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(KAIRingFrames::step(c.angle), c.step) << c.angle;

    const QRectF face(0, 0, 110, 32);
    const auto drawn = [&](const std::function<void(QPainter &)> &paint) {
        QImage image(face.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(painter);
        return image;
    };
    KAIRingFrames frames;
    for (const double angle : {0.0, 90.0, 271.5}) {
        const double stepAngle = KAIRingFrames::step(angle) * 360.0 / KAIRingFrames::steps;
        const QImage live = drawn([&](QPainter &p) { KAIButtonFace::paintRing(p, face, stepAngle, Qt::white); });
        const QImage copied = drawn([&](QPainter &p) { frames.paint(p, face, angle, Qt::white); });
        EXPECT_TRUE(KeldoraTest::samePicture(copied, live)) << angle;
    }
    // Another background draws the frames anew.
    const QImage dark = drawn([&](QPainter &p) { frames.paint(p, face, 0, Qt::black); });
    EXPECT_EQ(dark.pixelColor(55, 16), QColor(Qt::black));
}

void hover(QWidget &widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(widget.rect().center()), QPointF(widget.rect().center()),
                          widget.mapToGlobal(QPointF(widget.rect().center())));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

TEST(KAIButtonMotion, TurnsOnlyOnScreenInTheActiveWindowWithMotionOn)
{
    using enum KAIButtonMotion;
    struct Case {
        KAIButtonSituation situation; // shown, window on screen, window active, reduces motion
        KAIButtonMotion motion;
    };
    const Case cases[] = {
        {{true, true, true, false}, turns},
        {{false, true, true, false}, hidden},
        {{true, false, true, false}, windowOffScreen},
        {{true, true, false, false}, windowInactive},
        {{true, true, true, true}, reducedMotion},
        // The first reason wins.
        {{false, false, false, true}, hidden},
        {{true, false, false, true}, windowOffScreen},
        {{true, true, false, true}, windowInactive},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kaiButtonMotion(c.situation), c.motion) << describe(c.motion);
    EXPECT_STREQ(describe(windowInactive), "stands still: window inactive");
}

// The button sits in the bar of a window, as in the program: the window's activation reaches it only
// through the window.
struct ButtonInWindow {
    explicit ButtonInWindow(AppModel &model)
        : button(new KeldoAIButton(model, &window))
    {
        window.show();
        activate(window);
    }
    static void activate(QWidget &window)
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    KeldoAIButton *button;
};

TEST(KeldoAIButton, TurnsOnlyInTheActiveWindowAndStandsStillWithoutAnimations)
{
    OfflineModel model;
    {
        const KeldoraTest::MotionScope animations(true);
        ButtonInWindow shown(*model);
        EXPECT_TRUE(shown.button->isAnimating());
        EXPECT_GT(shown.button->face().time, 7e8); // seconds since 2001
        // Another window in front: the face stands still until its window is active again.
        QWidget other;
        other.show();
        ButtonInWindow::activate(other);
        EXPECT_FALSE(shown.button->isAnimating());
        ButtonInWindow::activate(shown.window);
        EXPECT_TRUE(shown.button->isAnimating());
        shown.button->hide();
        EXPECT_FALSE(shown.button->isAnimating());
        shown.button->show();
        EXPECT_TRUE(shown.button->isAnimating());
        // A minimised window shows no face to turn.
        shown.window.showMinimized();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.button->isAnimating(); }, 2000));
        shown.window.showNormal();
        ButtonInWindow::activate(shown.window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.button->isAnimating(); }, 2000));
        // The desktop turns animations off while the face turns, and on again.
        KeldoraTest::MotionScope::allow(false);
        EXPECT_FALSE(shown.button->isAnimating());
        EXPECT_EQ(shown.button->face().time, 0);
        KeldoraTest::MotionScope::allow(true);
        EXPECT_TRUE(shown.button->isAnimating());
    }
    const KeldoraTest::MotionScope still(false);
    ButtonInWindow shown(*model);
    EXPECT_FALSE(shown.button->isAnimating());
    EXPECT_EQ(shown.button->face().time, 0);
    // The hover glow still fades in and out.
    hover(*shown.button, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.button->face().glow == 0.45; }, 2000));
    hover(*shown.button, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.button->face().glow == 0; }, 2000));
}

TEST(KeldoAIButton, OpensTheAssistantAndNeverClosesIt)
{
    OfflineModel model;
    KeldoAIButton button(*model);
    EXPECT_EQ(button.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Keldo AI – KI-Assistent (Strg+J)"));
    QSignalSpy changes(&*model, &AppModel::overlayChanged);
    button.click();
    EXPECT_TRUE(model->isShown(Overlay::ai));
    button.click(); // already open: no change to announce
    EXPECT_TRUE(model->isShown(Overlay::ai));
    EXPECT_EQ(changes.size(), 1);
}

TEST(KeldoAIButton, ControlJOpensTheAssistant)
{
    OfflineModel model;
    QWidget window;
    auto *button = new KeldoAIButton(*model, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->isShown(Overlay::ai); }, 2000)); // a shortcut animates its click
    EXPECT_TRUE(button->isVisible());
}

TEST(SearchButton, OpensThePaletteNotTheSearchSheet)
{
    OfflineModel model;
    SearchButton button(*model);
    EXPECT_EQ(button.text(), QStringLiteral("Überall suchen"));
    EXPECT_TRUE(button.shortcut().isEmpty()); // Ctrl+K belongs to the menu command
    button.click();
    button.click(); // pressed again while the palette shows: it stays
    EXPECT_TRUE(model->isShown(Overlay::spotlight));
    EXPECT_FALSE(model->isShown(Overlay::search));
}

TEST(NewMenu, EntriesInTheirOrderWithTheirSymbols)
{
    OfflineModel model;
    const NewMenu button(*model);
    EXPECT_EQ(button.text(), QStringLiteral("Neu"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Neu anlegen"));
    const QList<QAction *> actions = button.menu()->actions();
    const std::pair<const char16_t *, const char16_t *> expected[] = {
        {u"Neues Projekt", u"rectangle.split.3x1"}, {u"Neuer Kontakt", u"person.crop.rectangle"},
        {u"Angebot / Rechnung", u"doc.plaintext"},  {u"Formular", u"tablecells"},
        {u"Termin", u"calendar.badge.plus"},        {u"Import", u"square.and.arrow.down"},
    };
    ASSERT_EQ(actions.size(), std::size(expected));
    for (qsizetype index = 0; index < actions.size(); ++index) {
        EXPECT_EQ(actions.at(index)->text(), QStringView(expected[index].first));
        EXPECT_EQ(NewMenu::entries().at(index).symbol, QStringView(expected[index].second));
        EXPECT_TRUE(UI::SymbolTable::resource(NewMenu::entries().at(index).symbol))
            << QString::fromUtf16(expected[index].second).toStdString();
    }
    // Their symbols are drawn once the menu opens.
    Q_EMIT button.menu()->aboutToShow();
    for (const QAction *action : actions)
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
}

TEST(NewMenu, KindsStartSheetsAndFormsOnlyChangeTheSection)
{
    OfflineModel model;
    const NewMenu button(*model);
    const QList<QAction *> actions = button.menu()->actions();
    QSignalSpy newItems(&*model, &AppModel::newItemChanged);

    KeldoraTest::choose(*actions.at(0));
    EXPECT_EQ(model->newItem(), NewItem::project);
    KeldoraTest::choose(*actions.at(3)); // "Formular": the forms hub, the pending sheet untouched
    EXPECT_EQ(model->section(), SidebarItem::forms);
    EXPECT_EQ(model->newItem(), NewItem::project);
    model->setNewItem(std::nullopt); // the sheet was dismissed
    KeldoraTest::choose(*actions.at(0)); // and is asked for again
    EXPECT_EQ(newItems.size(), 3);
    KeldoraTest::choose(*actions.at(2));
    EXPECT_EQ(model->newItem(), NewItem::invoice);
    KeldoraTest::choose(*actions.at(4));
    EXPECT_EQ(model->newItem(), NewItem::appointment);
    KeldoraTest::choose(*actions.at(1));
    EXPECT_EQ(model->newItem(), NewItem::contact);
    KeldoraTest::choose(*actions.at(5));
    EXPECT_EQ(model->newItem(), NewItem::dataImport);
}

} // namespace
