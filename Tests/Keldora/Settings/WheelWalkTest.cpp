// The wheel turned over every picker, spin box and date or time field of the scrolling forms, as a
// person scrolls a long form with the mouse over it: every settings pane and the offer and invoice
// editor. No value changes by the wheel; the form scrolls on. Every other sheet is turned over so by the
// sheet walk, and every screen and every sheet a control opens by the control walk.
#include "../Layout/WheelTurns.h"
#include "../Sheets/SheetTestSupport.h"
#include "SettingsTestSupport.h"

#include "ApplicationModel/SettingsPanes.h"
#include "Settings/SettingsWindow.h"
#include "Sheets/InvoiceEditor/InvoiceEditorRequest.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraTest;

namespace {

// Waits until every request sent has been answered and what the answers showed is laid out.
bool loadsEnded(const CountingNetwork &network)
{
    const bool ended = QTest::qWaitFor([&] { return network.idle(); }, 10'000);
    turnEventLoop();
    turnEventLoop();
    return ended && network.idle();
}

} // namespace

// Every pane of the settings window as the owner sees it ("Branding" with its number ranges'
// "Stellen", "Zahlungspläne" with its days, the exports' date fields, …).
TEST(WheelWalk, EverySettingsPane)
{
    StandInServer server;
    SignedInAs owner(server, StandInServer::demoAdmin);
    ASSERT_TRUE(owner.signedIn);
    SettingsWindow window(*owner);
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.role() == u"admin"; }, 10'000));
    int checked = 0;
    for (const SettingsPane pane : window.listedPanes()) {
        owner->setSettingsPane(pane);
        ASSERT_NE(window.paneView(), nullptr) << title(pane).toStdString();
        EXPECT_TRUE(loadsEnded(owner.parts().network())) << title(pane).toStdString();
        EXPECT_TRUE(wheelChangesNothing(*window.paneView(), title(pane), checked));
    }
    EXPECT_GT(checked, 10) << "the walk met the panes' pickers and spin boxes";
}

// The offer editor with a position: its "Umsatzsteuer" and "Rabatt" pickers, the positions' numbers and
// the document's days.
TEST(WheelWalk, TheOfferAndInvoiceEditor)
{
    SheetFixture f;
    ASSERT_TRUE(f.model.signedIn);
    QWidget host;
    host.resize(1280, 800);
    host.show();
    for (const QString &kind : {QStringLiteral("angebot"), QStringLiteral("rechnung")}) {
        auto *sheet = new InvoiceEditorSheet(*f.model, InvoiceEditorRequest::newDocument(kind), &host);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->draft().loaded; }, 10'000)) << kind.toStdString();
        int checked = 0;
        EXPECT_TRUE(wheelChangesNothing(*sheet, kind, checked));
        EXPECT_GT(checked, 2) << kind.toStdString();
        delete sheet;
    }
}
