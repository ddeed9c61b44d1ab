#include "HelpMenuItems.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/HelpLinks.h"
#include "Shell/NewsPanel/NewsMarks.h"
#include "UI/AppSymbol.h"
#include "UI/Desktop.h"
#include "UI/Menu.h"

#include <QAction>
#include <QApplication>

namespace Keldora::HelpMenuItems {

void add(UI::Menu &menu, AppModel &model, Opener open)
{
    if (!open)
        open = &UI::Desktop::start;
    const auto symbol = [](const char16_t *name) {
        return UI::AppSymbol::icon(QString::fromUtf16(name), 14, QPalette::WindowText);
    };
    const auto show = [&model](AppModel::Overlay overlay) {
        return [&model, overlay] { model.setShown(overlay, true); };
    };

    menu.entry(symbol(u"message"), QStringLiteral("Support"), &model, show(AppModel::Overlay::support));
    menu.entry(symbol(u"info.circle"), QStringLiteral("Dokumentation"), &model, [&model, open] {
        const QList<Route> &path = model.path();
        open(HelpLinks::docs(model.section(), path.isEmpty() ? std::nullopt : std::optional(path.last())));
    });
    menu.entry(symbol(u"lightbulb"), QStringLiteral("Funktionswünsche"), &model,
               [open] { open(HelpLinks::roadmap()); });
    QAction *news = menu.entry(QString(), &model, show(AppModel::Overlay::news));
    applyNewsMenuLabel(*news, model.newsUnread());
    QObject::connect(&model, &AppModel::newsUnreadChanged, news,
                     [news, &model] { applyNewsMenuLabel(*news, model.newsUnread()); });
    menu.entry(symbol(u"keyboard"), QStringLiteral("Tastenkürzel"), &model, show(AppModel::Overlay::shortcuts));
}

} // namespace Keldora::HelpMenuItems
