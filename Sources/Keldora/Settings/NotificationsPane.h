#pragma once

#include <QWidget>

namespace Keldora {

class SessionContext;

namespace UI {
class LoadableBase;
}

// "Benachrichtigungen": per kind of event a switch for push notices and one for e-mails, each saved
// when clicked; a switch shows what the server last said.
class NotificationsPane : public QWidget {
    Q_OBJECT

public:
    explicit NotificationsPane(SessionContext &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }

private:
    UI::LoadableBase *m_loader;
};

} // namespace Keldora
