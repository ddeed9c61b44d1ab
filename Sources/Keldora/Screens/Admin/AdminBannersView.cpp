#include "AdminBannersView.h"

#include "UI/ScreenContext.h"
#include "Screens/Admin/AdminCalls.h"
#include "Screens/Admin/AdminPage.h"
#include "Screens/Admin/BannerRules.h"
#include "Screens/Admin/BannerSheet.h"
#include "UI/Alerts.h"
#include "UI/Loadable.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/SmallViews.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

using Components::Schemas::PlatformBanner;

AdminBannersView::AdminBannersView(UI::ScreenContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_loader(nullptr)
{
    auto *loader = new UI::Loadable<QList<PlatformBanner>>(
        model, &AdminCalls::banners, [this](QWidget *host) { return content(host); }, QStringLiteral("AdminBanners"),
        this);
    loader->loadAgainOnChangeOf({"admin"});
    m_loader = loader;
    AdminPage::fill(this, loader);
}

QList<QCheckBox *> AdminBannersView::switches() const
{
    QList<QCheckBox *> all;
    if (m_list) {
        for (QCheckBox *box : m_list->findChildren<QCheckBox *>())
            all.append(box);
    }
    return all;
}

UI::PartsView<QList<PlatformBanner>, QScrollArea> *AdminBannersView::content(QWidget *host)
{
    auto *scroll = new UI::PartsView<QList<PlatformBanner>, QScrollArea>(host);
    QVBoxLayout *column = nullptr;
    AdminPage::scrolling(*scroll, 16, column);
    QWidget *page = column->parentWidget();
    auto *card = new UI::PageParts::Panel(12, UI::PageParts::Panel::Style::filled, page);
    m_list = card;
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(14, 10, 14, 10);
    UI::RowColumn *banners = scroll->parts().rows(
        [](const QList<PlatformBanner> &all) { return all; }, [](const PlatformBanner &banner) { return banner.id; },
        [this](const PlatformBanner &banner, QWidget *parent) { return row(banner, parent); }, card);
    banners->setSpacing(rows->spacing());
    rows->addWidget(banners);
    m_create = new QPushButton(QStringLiteral("Hinweis anlegen …"), card);
    connect(m_create, &QPushButton::clicked, this, [this] { edit(BannerDraft{}); });
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_create);
    buttonRow->addStretch(1);
    rows->addLayout(buttonRow);
    column->addWidget(card);
    column->addStretch(1);
    return scroll;
}

QWidget *AdminBannersView::row(const PlatformBanner &banner, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 4, 0, 4);

    auto *toggle = new QCheckBox(entry);
    toggle->setChecked(banner.active);
    toggle->setToolTip(BannerRules::switchTooltip(banner.active));
    toggle->setAccessibleName(BannerRules::switchTooltip(banner.active));
    // The switch shows the stored state until the list is loaded again.
    connect(toggle, &QCheckBox::clicked, this, [this, toggle, id = banner.id, active = banner.active](bool wanted) {
        toggle->setChecked(active);
        setActive(id, wanted);
    });
    layout->addWidget(toggle, 0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    const QString preview = BannerRules::preview(banner.html);
    auto *text = new QLabel(preview, entry);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMaximumHeight(2 * text->fontMetrics().lineSpacing() + 2);
    text->setToolTip(UI::plainToolTip(preview));
    lines->addWidget(text);
    lines->addWidget(UI::captionLabel(BannerRules::caption(banner.audience, banner.variant), entry));
    layout->addLayout(lines, 1);

    auto *editButton = new QPushButton(QStringLiteral("Bearbeiten"), entry);
    connect(editButton, &QPushButton::clicked, this,
            [this, draft = BannerDraft{banner.id, banner.html, banner.variant}] { edit(draft); });
    layout->addWidget(editButton, 0, Qt::AlignVCenter);
    QToolButton *trash = UI::PageParts::symbolButton(QStringLiteral("trash"), QStringLiteral("Löschen"), entry);
    trash->setAccessibleName(QStringLiteral("Hinweis löschen"));
    connect(trash, &QToolButton::clicked, this, [this, id = banner.id, preview] { remove(id, preview); });
    layout->addWidget(trash, 0, Qt::AlignVCenter);
    return entry;
}

void AdminBannersView::setActive(qint64 id, bool active)
{
    UI::perform(m_model, QStringLiteral("admin.banner:%1").arg(id),
                [api = &m_model.api(), id, active] { return AdminCalls::setBannerActive(*api, id, active); });
}

void AdminBannersView::remove(qint64 id, const QString &preview)
{
    // The console may go while the question waits: the answer runs through the model.
    UI::ScreenContext &model = m_model;
    if (!UI::Alerts::confirmDestructive(QStringLiteral("Hinweis löschen?"), preview, QStringLiteral("Löschen")))
        return;
    UI::perform(model, QStringLiteral("admin.banner:%1").arg(id),
                [api = &model.api(), id] { return AdminCalls::deleteBanner(*api, id); });
}

void AdminBannersView::edit(BannerDraft draft)
{
    Q_EMIT sheetOpened(openBannerSheet(m_model, std::move(draft), this));
}

UI::LoadableBase *AdminBannersView::loader() const
{
    return m_loader;
}

QPushButton *AdminBannersView::createButton() const
{
    return m_create;
}

} // namespace Keldora
