#pragma once

#include "Screens/Admin/DeletionRequest.h"
#include "UI/ValueParts.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class QScrollArea;

namespace Keldora {

class SessionContext;

namespace UI {
class Card;
class LoadableBase;
} // namespace UI

// The console's tab "Löschanträge": every deletion request, open and done, in the server's order;
// an open one is marked done here, its workspace opens in the console's workspace list. Talks to the
// server straight through the session client, around the offline cache.
class AdminDeletionRequestsView : public QWidget {
    Q_OBJECT

public:
    using OpenTenant = std::function<void(qint64 tenantId)>;

    AdminDeletionRequestsView(SessionContext &model, OpenTenant openTenant, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const;
    // The section of the loaded list; null before the first load.
    UI::Card *section() const;

    void complete(qint64 id, QPushButton *button);

private:
    // Built once and handed each list: a request's row is kept by its id and built anew only when
    // the request changed.
    UI::PartsView<QList<DeletionRequest>, QScrollArea> *content(QWidget *host);
    QWidget *row(const DeletionRequest &request, QWidget *parent);

    SessionContext &m_model;
    OpenTenant m_openTenant;
    UI::LoadableBase *m_loader;
    QPointer<UI::Card> m_section;
};

} // namespace Keldora
