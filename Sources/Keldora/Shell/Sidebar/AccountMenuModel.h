#pragma once

#include "ApplicationModel/KeyedReload.h"

#include "KeldoraAPI/Operations/Account.h"

#include <QList>
#include <QString>

#include <optional>

namespace Keldora {

class AppModel;

// What the account menu shows: the server's account record ("account.me"), loaded when the menu
// first shows and again at every reload, and the workspaces it can switch to. Before the record
// has arrived, and after a failed load, the menu shows the model's user name and no e-mail.
class AccountMenuModel : public KeyedReload {
    Q_OBJECT

public:
    using Record = Operations::AccountMe::OutputOk::Body::JsonPayload::ResultPayload;
    struct SwitchTarget {
        qint64 userId;
        QString text; // "workspace — e-mail"
        friend bool operator==(const SwitchTarget &, const SwitchTarget &) = default;
    };

    explicit AccountMenuModel(AppModel &model, QObject *parent = nullptr);

    const std::optional<Record> &me() const { return m_me; }
    QString shownName() const;
    QString shownEmail() const;
    // The menu's first line: the name, " · " and the e-mail.
    QString heading() const;
    // The linked accounts in the record's order; none without a record.
    QList<SwitchTarget> switchTargets() const;

    // The avatar's letters: the first letters of the first two words, upper-cased; "?" for none.
    static QString initials(QStringView name);

    // Starts the switch to the linked account `userId` and returns at once.
    void switchTo(qint64 userId);

Q_SIGNALS:
    void changed();

protected:
    QCoro::Task<> run(std::function<bool()> isLatest) override;
    void superseded() override;

private:
    void setMe(std::optional<Record> me);

    AppModel &m_model;
    std::optional<Record> m_me;
};

} // namespace Keldora
