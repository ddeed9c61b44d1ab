#pragma once

#include "Screens/Invoices/OverviewResult.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace Keldora {

class NavigationContext;

// The second line of a package: the text of its HTML description (trimmed, without its formatting)
// when it has one, else its plain description when that is not empty, else none.
std::optional<QString> packageDescription(const CataloguePackage &package);

// The tab "Leistungen": the studio's service packages, read-only, in the server's order, with
// "Verwalten", which leads to where they are edited.
class ServicesCatalog : public QWidget {
    Q_OBJECT

public:
    ServicesCatalog(NavigationContext &model, const QList<CataloguePackage> &packages, QWidget *parent = nullptr);
};

} // namespace Keldora
