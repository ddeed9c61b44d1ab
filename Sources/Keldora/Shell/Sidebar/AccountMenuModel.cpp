#include "AccountMenuModel.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/Sidebar/WorkspaceSwitch.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"

namespace Keldora {

AccountMenuModel::AccountMenuModel(AppModel &model, QObject *parent)
    : KeyedReload(model, {"account", "accounts", "team"}, parent)
    , m_model(model)
{
    connect(&model, &AppModel::userNameChanged, this, &AccountMenuModel::changed);
}

QString AccountMenuModel::shownName() const
{
    return m_me ? m_me->user.name : m_model.userName();
}

QString AccountMenuModel::shownEmail() const
{
    return m_me ? m_me->user.email : QString();
}

QString AccountMenuModel::heading() const
{
    return shownName() + QStringLiteral(" · ") + shownEmail();
}

QList<AccountMenuModel::SwitchTarget> AccountMenuModel::switchTargets() const
{
    QList<SwitchTarget> targets;
    if (!m_me)
        return targets;
    for (const auto &account : m_me->linkedAccounts)
        targets.append({account.userId, account.workspace + QStringLiteral(" — ") + account.email});
    return targets;
}

QString AccountMenuModel::initials(QStringView name)
{
    QString letters;
    int words = 0;
    for (const QStringView word : name.split(u' ', Qt::SkipEmptyParts)) {
        if (words++ == 2)
            break;
        // The first character as a reader sees it, so that a surrogate pair stays whole.
        const qsizetype length = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
        letters += word.first(length).toString().toUpper();
    }
    return letters.isEmpty() ? QStringLiteral("?") : letters;
}

void AccountMenuModel::switchTo(qint64 userId)
{
    switchWorkspace(m_model, userId);
}

QCoro::Task<> AccountMenuModel::run(std::function<bool()> isLatest)
{
    std::optional<Record> record;
    try {
        auto asking = context().api().accountMe(Operations::AccountMe::Input::Body{});
        const auto output = co_await std::move(asking);
        record = output.ok().body.json().result;
    } catch (...) {
        record.reset();
    }
    if (isLatest())
        setMe(std::move(record));
}

void AccountMenuModel::superseded()
{
    // The run under way counts for nothing, as if it had been cancelled: it clears the record.
    setMe(std::nullopt);
}

void AccountMenuModel::setMe(std::optional<Record> me)
{
    if (m_me == me)
        return;
    m_me = std::move(me);
    Q_EMIT changed();
}

} // namespace Keldora
