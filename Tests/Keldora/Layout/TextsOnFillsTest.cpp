// Every text and symbol that a view draws on a surface of its own colour, the brand's or the
// selection's, reads on it at 4.5:1 or more, in the light and in the dark appearance: measured from
// the window's pixels on every section with its tabs and switches, the first row of each list
// selected, the WhatsApp chat, a project's page and every settings pane. The surfaces are found by
// their colour, whatever widget or delegate drew them. Each place is saved as
// screenshots/fills-<appearance>-<place>.png.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "ControlWalk.h"
#include "InkOnFills.h"
#include "WalkPlaces.h"
#include "Support/EventTurns.h"
#include "Support/MotionScope.h"

#include "ApplicationModel/SettingsPanes.h"
#include "Screens/Inbox/InboxView.h"
#include "Screens/Inbox/WhatsAppView.h"
#include "Shell/DetailColumn.h"
#include "Shell/MainView.h"
#include "Shell/Sidebar/Appearance.h"
#include "Shell/Sidebar/SectionList.h"
#include "Shell/Sidebar/SidebarView.h"
#include "UI/AppStyle.h"
#include "UI/Color.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

// Selects the first selectable row of every list `window` shows that has none selected.
void selectFirstRows(QWidget &window)
{
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model() || !view->selectionModel()
            || view->selectionMode() == QAbstractItemView::NoSelection || view->selectionModel()->hasSelection())
            continue;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.flags().testFlag(Qt::ItemIsSelectable)) {
                view->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                break;
            }
        }
    }
}

class FillWalk {
public:
    FillWalk(const KeldoraTest::CountingNetwork &network, QString appearance)
        : m_network(network)
        , m_appearance(std::move(appearance))
    {
    }

    // Looks at what `window` shows now, with its lists' first rows selected.
    void look(QWidget &window, const QString &place)
    {
        KeldoraTest::settleWindow(window, m_network);
        selectFirstRows(window);
        KeldoraTest::settleWindow(window, m_network);
        (void)KeldoraTest::layoutsHoldStill(window);
        const QImage picture = window.grab().toImage();
        const QPalette &palette = window.palette();
        const QColor brand = UI::Color::keldora(palette);
        const QList<QColor> fills{
            brand, palette.color(QPalette::Highlight),
            UI::Color::blended(UI::Color::withAlpha(brand, 0.9), palette.color(QPalette::Window))};
        for (const KeldoraTest::InkOnFill &stroke : KeldoraTest::inkOnFills(picture, fills)) {
            ++m_strokes;
            if (stroke.contrast >= UI::Color::readableContrast)
                continue;
            const QWidget *under = window.childAt(stroke.where.center());
            ADD_FAILURE() << m_appearance.toStdString() << ", " << place.toStdString() << ": a stroke at "
                          << stroke.where.x() << ", " << stroke.where.y() << " (" << stroke.where.width() << " x "
                          << stroke.where.height() << ") in " << (under ? under->metaObject()->className() : "?")
                          << " \"" << (under ? under->objectName().toStdString() : std::string()) << "\" reads "
                          << stroke.contrast << ":1, " << UI::Color::hex(stroke.ink).toStdString() << " on "
                          << UI::Color::hex(stroke.fill).toStdString();
        }
        const QDir folder(QCoreApplication::applicationDirPath());
        folder.mkpath(QStringLiteral("screenshots"));
        // Quality 80 is zlib's fastest level: pictures of flat surfaces come out as small, in two thirds
        // of the time of the default, and the walk writes hundreds of them.
        picture.save(
            folder.filePath(
                QStringLiteral("screenshots/fills-%1-%2.png").arg(m_appearance, KeldoraTest::placeFileName(place))),
            "PNG", 80);
    }

    // The place, then each tab of its tab bars and each segment of its switches.
    void lookThrough(QWidget &window, QWidget &screen, const QString &place)
    {
        look(window, place);
        const QPointer<QWidget> alive(&screen);
        for (int index = 1;; ++index) {
            QTabBar *bar = nullptr;
            for (QTabBar *each : alive ? alive->findChildren<QTabBar *>() : QList<QTabBar *>()) {
                if (each->isVisible() && index < each->count()) {
                    bar = each;
                    break;
                }
            }
            if (!bar)
                break;
            const QString tab = bar->tabText(index);
            bar->setCurrentIndex(index);
            look(window, place + u'-' + tab);
        }
        const auto groups = [&alive] {
            QList<QButtonGroup *> shown;
            for (QButtonGroup *group : alive ? alive->findChildren<QButtonGroup *>() : QList<QButtonGroup *>()) {
                if (group->exclusive() && !group->buttons().isEmpty() && group->buttons().first()->isVisible())
                    shown << group;
            }
            return shown;
        };
        for (qsizetype which = 0; which < groups().size(); ++which) {
            for (qsizetype index = 1; which < groups().size() && index < groups().at(which)->buttons().size();
                 ++index) {
                QAbstractButton *segment = groups().at(which)->buttons().at(index);
                const QString text = place + u'-' + segment->text();
                segment->click();
                look(window, text);
            }
            if (which < groups().size())
                groups().at(which)->buttons().first()->click();
        }
    }

    int strokes() const { return m_strokes; }

private:
    const KeldoraTest::CountingNetwork &m_network;
    QString m_appearance;
    int m_strokes = 0;
};

class TextsOnFills : public ::testing::TestWithParam<QSize> {
protected:
    static void SetUpTestSuite() { UI::installAppStyle(); }
    static void TearDownTestSuite() { Appearance::store(QStringLiteral("system")); }

    KeldoraTest::AlertRecorder alerts;
    KeldoraTest::SignedInModel model{KeldoraTest::StandInServer::demoAdmin,
                                     KeldoraTest::SignedInModel::Connection::direct};
    const KeldoraTest::MotionScope still{false};
};

TEST_P(TextsOnFills, ReadInTheLightAndTheDarkAppearance)
{
    ASSERT_TRUE(model.signedIn);
    auto projects = model->api().projectsList(Operations::ProjectsList::Input::Body{{.limit = 1}});
    const auto &items = KeldoraTest::await(std::move(projects)).ok().body.json().result.items;
    ASSERT_FALSE(items.isEmpty());
    const qint64 project = items.first().id;
    for (const char *const appearanceName : {"light", "dark"}) {
        const QString appearance = QString::fromLatin1(appearanceName);
        Appearance::store(appearance);
        KeldoraTest::turnEventLoop();
        FillWalk walk(model.parts().network(), appearance);
        MainView view(*model);
        view.resize(GetParam());
        view.show();
        for (const SidebarItem item : allSidebarItems) {
            if (!view.sidebar()->sections()->row(item))
                continue;
            model->setSection(item);
            walk.lookThrough(view, *view.detail()->rootScreen(), title(item));
        }
        model->setSection(SidebarItem::projects);
        model->setPath({Route::project(project)});
        walk.lookThrough(view, *view.detail()->currentScreen(), QStringLiteral("projekt"));

        // The WhatsApp chats with the first conversation open: its row selected, its bubbles.
        model->setSection(SidebarItem::inbox);
        auto *inbox = qobject_cast<InboxView *>(view.detail()->rootScreen());
        ASSERT_NE(inbox, nullptr);
        inbox->setBox(Mailbox::whatsapp);
        ASSERT_NE(inbox->whatsAppView(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return inbox->whatsAppView()->value().has_value(); }, 10'000));
        auto *chats = inbox->whatsAppView()->findChild<QListWidget *>();
        ASSERT_NE(chats, nullptr);
        ASSERT_GT(chats->count(), 0);
        chats->setCurrentRow(0);
        Q_EMIT chats->itemClicked(chats->item(0));
        walk.look(view, QStringLiteral("whatsapp"));
        inbox->setBox(Mailbox::inbox);

        KeldoraTest::walkSettingsPanes(
            view, *model, [&walk](QWidget &settings, const QString &place) { walk.look(settings, place); });
        // The walk found what it measures: the selected rows and the brand's controls.
        EXPECT_GT(walk.strokes(), 100) << appearance.toStdString();
    }
}

// The colours do not depend on the window's size: the smaller one, where more is cut and crowded.
INSTANTIATE_TEST_SUITE_P(WindowSizes, TextsOnFills, ::testing::Values(QSize(1024, 700)),
                         [](const ::testing::TestParamInfo<QSize> &) { return std::string("Small"); });

} // namespace
