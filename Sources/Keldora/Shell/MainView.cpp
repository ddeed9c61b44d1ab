#include "MainView.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/ChromeViews/BannerStrip.h"
#include "Shell/ChromeViews/SyncStatusPill.h"
#include "Shell/Destinations.h"
#include "Shell/DetailColumn.h"
#include "Shell/NewsPanel/SupportLauncher.h"
#include "Shell/SettingsModule.h"
#include "Shell/SheetBinding.h"
#include "Shell/Sidebar/SidebarView.h"
#include "Shell/Spotlight/QuickSearchSheet.h"
#include "Shell/Spotlight/SpotlightLayer.h"
#include "Shell/TopBar/TopBar.h"
#include "UI/SheetHost.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QSplitter>

namespace Keldora {

namespace {

// A sheet bound to one of the model's overlay flags.
SheetBinding *overlaySheet(QWidget &host, AppModel &model, AppModel::Overlay overlay, SheetBinding::Build build)
{
    auto *binding = new SheetBinding(
        host, [&model, overlay] { return model.isShown(overlay) ? std::optional(0) : std::nullopt; }, std::move(build),
        [&model, overlay] { model.setShown(overlay, false); });
    QObject::connect(&model, &AppModel::overlayChanged, binding, [binding, overlay](AppModel::Overlay changed) {
        if (changed == overlay)
            binding->sync();
    });
    return binding;
}

} // namespace

MainView::MainView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_sidebar(new SidebarView(model, this))
    , m_detail(new DetailColumn(model, this))
    , m_topBar(new TopBar(model, this))
{
    // Sheets opened anywhere in the signed-in window belong to it and end with the session.
    UI::setSheetHost(*this);
    auto *column = new QWidget(this);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(m_topBar);
    columnLayout->addWidget(m_detail, 1);

    // A banner strip heads each section's screen, built afresh with it: the column, connected first,
    // has built the new screen when this runs.
    const auto headWithBanners = [this, &model] { m_detail->rootInset()->addWidget(new BannerStrip(model)); };
    headWithBanners();
    connect(&model, &AppModel::sectionChanged, this, headWithBanners);
    // The connection state, over section and detail screens alike, and atop every sheet, which lies over them.
    // The window's pill lies in the strip at the column's foot that the support button keeps free.
    auto *pill = new SyncStatusPill(KeldoraKit::ConnectivityStatus::shared(), m_detail, SyncStatusPill::Place::foot);
    UI::setSheetHeading([pill = QPointer(pill)](QDialog &sheet) {
        new SyncStatusPill(KeldoraKit::ConnectivityStatus::shared(), &sheet);
        if (pill)
            pill->giveWayTo(sheet);
    });

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(m_sidebar);
    split->addWidget(column);
    split->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    m_assistant = overlaySheet(*this, model, AppModel::Overlay::ai,
                               [&model](int, QWidget *host) { return Keldora::assistantSheet(model, host); });
    m_shortcuts = overlaySheet(*this, model, AppModel::Overlay::shortcuts, [](int, QWidget *host) -> QDialog * {
        return new ShortcutsSheet(shortcutRows(), host);
    });
    m_create = new SheetBinding(
        *this, [&model] { return model.newItem() ? std::optional(int(*model.newItem())) : std::nullopt; },
        [&model](int item, QWidget *host) { return Keldora::createSheet(NewItem(item), model, host); },
        [&model] { model.setNewItem(std::nullopt); });
    connect(&model, &AppModel::newItemChanged, m_create, &SheetBinding::sync);
    m_quickSearch = overlaySheet(*this, model, AppModel::Overlay::search,
                                 [&model](int, QWidget *host) { return new QuickSearchSheet(model, host); });
    m_spotlight = new SpotlightLayer(model, *this);
    // One settings window: a second request brings it to the front. The sidebar asks for it, and so
    // does the menu through the model, also before this window was shown.
    connect(m_sidebar, &SidebarView::settingsRequested, this, &MainView::showSettings);
    const auto takeSettingsRequest = [this, &model] {
        if (!model.isShown(AppModel::Overlay::settings))
            return;
        model.setShown(AppModel::Overlay::settings, false);
        showSettings();
    };
    connect(&model, &AppModel::overlayChanged, this, [takeSettingsRequest](AppModel::Overlay overlay) {
        if (overlay == AppModel::Overlay::settings)
            takeSettingsRequest();
    });
    takeSettingsRequest();

    // The support button floats over the detail column's bottom-right corner; it also opens the news.
    new SupportLauncher(model, *m_detail);

    model.watchNewsStatus(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [model = QPointer<AppModel>(&model)](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && model)
                    model->refreshNewsStatus(false);
            });
}

void MainView::showSettings()
{
    if (!m_settings) {
        m_settings = Keldora::settingsWindow(settingsModule(), m_model, this);
        if (!m_settings)
            return;
        m_settings->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

QList<ShortcutsSheet::Row> MainView::shortcutRows()
{
    return {
        {QStringLiteral("Dashboard"), QStringLiteral("⌘1")},
        {QStringLiteral("Projekte"), QStringLiteral("⌘2")},
        {QStringLiteral("Postfach"), QStringLiteral("⌘3")},
        {QStringLiteral("Kontakte"), QStringLiteral("⌘4")},
        {QStringLiteral("Rechnungen"), QStringLiteral("⌘5")},
        {QStringLiteral("Kalender"), QStringLiteral("⌘6")},
        {QStringLiteral("Aufgaben"), QStringLiteral("⌘7")},
        {QStringLiteral("Automatisierungen"), QStringLiteral("⌘8")},
        {QStringLiteral("Formulare"), QStringLiteral("⌘9")},
        {QStringLiteral("Suchen"), QStringLiteral("⌘K")},
        {QStringLiteral("Keldo AI"), QStringLiteral("⌘J")},
        {QStringLiteral("Neu (je Bereich)"), QStringLiteral("⌘N")},
        {QStringLiteral("Aktualisieren"), QStringLiteral("⌘R")},
        {QStringLiteral("Antworten (Postfach)"), QStringLiteral("⇧⌘R")},
        {QStringLiteral("Weiterleiten (Postfach)"), QStringLiteral("⇧⌘F")},
        {QStringLiteral("Gelesen / ungelesen (Postfach)"), QStringLiteral("⇧⌘U")},
        {QStringLiteral("Nachricht sofort löschen (Postfach)"), QStringLiteral("Entf")},
        {QStringLiteral("Löschen"), QStringLiteral("⌘⌫")},
        {QStringLiteral("Einstellungen"), QStringLiteral("⌘,")},
        {QStringLiteral("Tastenkürzel"), QStringLiteral("⌘/")},
    };
}

QDialog *MainView::assistantSheet() const
{
    return m_assistant->sheet();
}

QDialog *MainView::shortcutsSheet() const
{
    return m_shortcuts->sheet();
}

QDialog *MainView::createSheet() const
{
    return m_create->sheet();
}

QDialog *MainView::quickSearchSheet() const
{
    return m_quickSearch->sheet();
}

} // namespace Keldora
