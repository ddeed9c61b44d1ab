// Every text and symbol that a view draws on a surface of its own colour, the brand's or the
// selection's, reads on it at 4.5:1 or more, and so does every symbol on a button or of its own on
// whatever is under it, and every text of an enabled control (a label, a button, a field's text or
// placeholder, a text area, a combo box, a tab, a cell of a list, table or tree) on the surface behind
// it, at 4.5:1 or 3:1 where it is large; disabled controls are left out, as the contrast rules exempt
// them. In the light and in the dark appearance (each with its brand colour, the lighter in the dark),
// the one window switched from one to the other while it runs: measured from one picture of the
// window per place on every section with its tabs and switches, the first row of each list selected,
// the WhatsApp chat, a project's page, every settings pane, the sheets of "Neu" and the assistant. The
// surfaces are found by their colour, whatever widget or delegate drew them; a symbol by the pixels it
// changes, the window grabbed once more with the symbol left out; a control's text on the colour most
// of its place shows. Each place is saved as screenshots/fills-<appearance>-<place>.png.
#include "../ApplicationModel/SignedInModel.h"
#include "../Screens/ScreenTestSupport.h"
#include "ControlWalk.h"
#include "InkOnFills.h"
#include "ShownTexts.h"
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
#include "Sheets/ImportWizard/ImportWizardModel.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"
#include "UI/AppStyle.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Keldora;

namespace {

// What large text needs to read, and the height of a mark that large text makes.
constexpr qreal largeTextContrast = 3;
constexpr int largeMark = 15;

// A run that fills its bounds almost whole: a dot, a bar or a square in a record's colour (a stage, an
// unread mark) beside the text that says what it stands for, which is no letter.
bool isSwatch(const KeldoraTest::InkOnFill &run)
{
    return run.where.width() >= 4 && run.where.height() >= 4
        && run.pixels * 10 >= qsizetype(run.where.width()) * run.where.height() * 7;
}

// The strongest contrast of a pixel of `with` against the same pixel of `without`, over the pixels
// that differ; 0 where none does.
qreal strongestChange(const QImage &with, const QImage &without)
{
    qreal strongest = 0;
    const QImage one = with.convertToFormat(QImage::Format_RGB32);
    const QImage other = without.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(one.height(), other.height()); ++y) {
        for (int x = 0; x < std::min(one.width(), other.width()); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y))
                strongest = std::max(strongest, UI::Color::contrast(one.pixelColor(x, y), other.pixelColor(x, y)));
        }
    }
    return strongest;
}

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
        lookAtSymbols(window, picture, place);
        lookAtTexts(window, picture, place);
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
    int symbols() const { return m_symbols; }
    int texts() const { return m_texts; }

private:
    // Each text `window` shows in an enabled control, read from the one picture of the place against
    // the surface it lies on: its weakest stroke below 4.5:1 (3:1 for large text) names the control.
    void lookAtTexts(const QWidget &window, const QImage &picture, const QString &place)
    {
        for (const KeldoraTest::ShownText &shown : KeldoraTest::shownTexts(window)) {
            QList<KeldoraTest::InkOnFill> runs = KeldoraTest::inkOnSurface(picture, shown.where);
            runs.removeIf(isSwatch);
            // Runs a space apart on one line read together: a thin sign alone between spaces ("%", "/")
            // reaches its colour in none of its pixels, its line does.
            const QList<KeldoraTest::InkOnFill> strokes = KeldoraTest::runsOf(runs, 8);
            if (strokes.isEmpty())
                continue;
            ++m_texts;
            // Large text, and a mark as tall as large text (a logo, a drawn sign), reads at 3:1.
            const auto wanted = [&shown](const KeldoraTest::InkOnFill &stroke) {
                return shown.large || stroke.where.height() >= largeMark ? largeTextContrast
                                                                         : UI::Color::readableContrast;
            };
            const auto weakest =
                std::min_element(strokes.begin(), strokes.end(),
                                 [&wanted](const KeldoraTest::InkOnFill &a, const KeldoraTest::InkOnFill &b) {
                                     return a.contrast / wanted(a) < b.contrast / wanted(b);
                                 });
            if (weakest->contrast >= wanted(*weakest))
                continue;
            ADD_FAILURE() << m_appearance.toStdString() << ", " << place.toStdString() << ": "
                          << shown.widget->metaObject()->className() << " "
                          << KeldoraTest::widgetPath(*shown.widget, window).toStdString() << " \""
                          << shown.text.left(60).toStdString() << "\" at " << weakest->where.x() << ", "
                          << weakest->where.y() << " (" << weakest->where.width() << " x " << weakest->where.height()
                          << ") reads " << weakest->contrast << ":1, " << UI::Color::hex(weakest->ink).toStdString()
                          << " on " << UI::Color::hex(weakest->fill).toStdString();
        }
    }

    // Each symbol `window` shows whole, on an enabled button or of its own, against what is under it:
    // the picture beside the window grabbed with the symbol left out where it was.
    void lookAtSymbols(QWidget &window, const QImage &picture, const QString &place)
    {
        const auto measure = [&](QWidget &widget, const QString &symbol, const std::function<void(bool)> &show) {
            const QRect where(widget.mapTo(&window, QPoint()), widget.size());
            if (!widget.isVisibleTo(&window) || !widget.isVisible() || where.isEmpty() || !window.rect().contains(where)
                || window.childAt(where.center()) == nullptr)
                return;
            show(false);
            const QImage without = window.grab(where).toImage();
            show(true);
            const qreal contrast = strongestChange(picture.copy(where), without);
            if (contrast == 0)
                return; // hidden under another widget, or scrolled away
            ++m_symbols;
            if (contrast < UI::Color::readableContrast)
                ADD_FAILURE() << m_appearance.toStdString() << ", " << place.toStdString() << ": the symbol \""
                              << symbol.toStdString() << "\" of " << widget.metaObject()->className() << " \""
                              << widget.objectName().toStdString() << "\" (" << widget.toolTip().toStdString()
                              << ") at " << where.x() << ", " << where.y() << " reads " << contrast << ":1";
        };
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            // The program's symbols; a picture (an avatar, a provider's logo) is no ink.
            if (!button->isEnabled() || button->icon().name().isEmpty())
                continue;
            const QIcon icon = button->icon();
            QPixmap blank(button->iconSize());
            blank.fill(Qt::transparent);
            measure(*button, icon.name(), [&](bool shown) { button->setIcon(shown ? icon : QIcon(blank)); });
        }
        for (UI::AppSymbol *symbol : window.findChildren<UI::AppSymbol *>())
            measure(*symbol, symbol->name(), [symbol](bool shown) { symbol->setVisible(shown); });
    }

    const KeldoraTest::CountingNetwork &m_network;
    QString m_appearance;
    int m_strokes = 0;
    int m_symbols = 0;
    int m_texts = 0;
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
    MainView view(*model);
    view.resize(GetParam());
    view.show();
    // Dark first: the window is built in the light appearance the tests start in, and turns.
    for (const char *const appearanceName : {"dark", "light"}) {
        const QString appearance = QString::fromLatin1(appearanceName);
        Appearance::store(appearance);
        KeldoraTest::turnEventLoop();
        FillWalk walk(model.parts().network(), appearance);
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
        // The sheets of "Neu" (the import among them) and the assistant, each a window of its own.
        KeldoraTest::walkNewSheets(view, *model, [&walk](QDialog &sheet, const QString &place) {
            walk.look(sheet, place);
            // The import also with a file read, at its mapping and its hints.
            if (auto *wizard = qobject_cast<ImportWizardSheet *>(&sheet)) {
                wizard->wizard().load(QStringLiteral(KELDORA_IMPORT_FIXTURES "/contacts-office.csv"));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return !wizard->wizard().reading() && wizard->wizard().table(); }, 10'000));
                walk.look(sheet, place + QStringLiteral("-zuordnung"));
            }
        });
        model->setShown(AppModel::Overlay::ai, true);
        QCoreApplication::processEvents();
        ASSERT_NE(view.assistantSheet(), nullptr);
        walk.look(*view.assistantSheet(), QStringLiteral("keldo-ai"));
        view.assistantSheet()->reject();
        QCoreApplication::processEvents();
        // The walk found what it measures: the selected rows and the brand's controls, the symbols, the
        // controls' texts.
        EXPECT_GT(walk.strokes(), 100) << appearance.toStdString();
        EXPECT_GT(walk.symbols(), 100) << appearance.toStdString();
        EXPECT_GT(walk.texts(), 1000) << appearance.toStdString();
    }
}

// The colours do not depend on the window's size: the smaller one, where more is cut and crowded.
INSTANTIATE_TEST_SUITE_P(WindowSizes, TextsOnFills, ::testing::Values(QSize(1024, 700)),
                         [](const ::testing::TestParamInfo<QSize> &) { return std::string("Small"); });

} // namespace
