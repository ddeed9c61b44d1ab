#pragma once

#include <QWidget>

namespace Keldora {

class SessionContext;
struct AccountRecord;
class SettingsForm;

namespace UI {
class LoadableBase;
template <class T>
class ValueParts;
} // namespace UI

// "Profil": the user's name, login e-mail and studio name, the linked accounts, privacy (the
// agreement and the data export), app updates, signing out and the request to delete the account.
// Everything comes from "account.me" and "dpa.get" at each load.
class AccountPane : public QWidget {
    Q_OBJECT

public:
    explicit AccountPane(SessionContext &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const { return m_loader; }

private:
    // The content, built once: each part is handed every newer record.
    void addContent(SettingsForm &form, UI::ValueParts<AccountRecord> &parts);

    SessionContext &m_model;
    UI::LoadableBase *m_loader;
};

} // namespace Keldora
