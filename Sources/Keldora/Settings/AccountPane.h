#pragma once

#include <QWidget>

namespace Keldora {

class AppModel;
struct AccountRecord;

namespace UI {
class LoadableBase;
}

// "Profil": the user's name, login e-mail and studio name, the linked accounts, privacy (the
// agreement and the data export), app updates, signing out and the request to delete the account.
// Everything comes from "account.me" and "dpa.get" at each load.
class AccountPane : public QWidget {
    Q_OBJECT

public:
    explicit AccountPane(AppModel &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }

private:
    QWidget *content(const AccountRecord &record, QWidget *parent);

    AppModel &m_model;
    UI::LoadableBase *m_loader;
};

} // namespace Keldora
