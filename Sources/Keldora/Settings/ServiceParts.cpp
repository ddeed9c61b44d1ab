/*
 * Holds the building blocks for outside services: labels, connection rows, shortened addresses,
 * test results and the opening of web pages in the browser. A row's "Verbinden" runs through
 * `openInBrowser` into the coroutine `handOff`, which asks the server for an address and passes it
 * to the desktop; "Trennen" asks first and then runs the caller's `disconnect`. The texts and
 * address checks come from the service rules.
 */
#include "ServiceParts.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/PaneQuestions.h"
#include "Settings/ServiceRules.h"
#include "Settings/SettingsForm.h"
#include "UI/Alerts.h"
#include "UI/Desktop.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/RemoteIcon.h"
#include "UI/RemoteIconCache.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Web.h"
#include "KeldoraKit/FailureText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace Keldora {

namespace {

// The page once per press: a second press while its address is asked for opens nothing more.
QCoro::Task<> handOff(QPointer<SessionContext> model, QString path)
{
    // Named after the path, so a running request holds back only presses for the same page.
    const UI::Trigger trigger(QStringLiteral("handoff:") + path);
    if (!model || trigger.running())
        co_return;
    // Held until the coroutine ends on whichever path, so a failed request frees the page for
    // another press.
    const UI::RunningWrite claim(trigger);
    QString address;
    // Covers sending as well as reading the answer, so a failure in either shows the same kind of
    // alert.
    try {
        Operations::WebHandoffUrl::Input input;
        input.body.payload.path = path;
        auto asking = model->api().webHandoffUrl(std::move(input));
        const auto output = co_await std::move(asking);
        address = output.ok().body.json().result.url;
    } catch (...) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
        co_return;
    }
    // The desktop would hand other schemes to other programs, so only a web address with a host
    // gets through.
    if (const auto url = openableAddress(address))
        UI::Desktop::open(*url);
}

} // namespace

void showResult(std::optional<bool> ok, const std::optional<QString> &error, const QString &success)
{
    UI::Alerts::show(resultHeading(ok, success), error.value_or(QString()));
}

QWidget *providerLabel(UI::RemoteIconCache *icons, const QString &title, const std::optional<QString> &icon,
                       QWidget *parent, QLabel **titleLabel)
{
    auto *label = new QWidget(parent);
    auto *layout = new QHBoxLayout(label);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (icon)
        layout->addWidget(new UI::RemoteIcon(icons, *icon, 18, 18, label), 0, Qt::AlignVCenter);
    QLabel *name = UI::plainLabel(title, label);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    if (titleLabel)
        *titleLabel = name;
    return label;
}

QWidget *connectionRow(SessionContext &model, UI::RemoteIconCache *icons, const ServiceConnection &connection,
                       std::function<void()> disconnect, QWidget *parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(parent, line);
    line->addWidget(providerLabel(icons, connection.title, connection.icon, row), 1);
    auto *button = new QPushButton(connection.connected ? QStringLiteral("Trennen") : QStringLiteral("Verbinden"), row);
    // `connection` is copied when the row is built, so the button's text and what a press does
    // always agree; a changed state needs a new row.
    QObject::connect(button, &QPushButton::clicked, row, [&model, connection, disconnect] {
        if (!connection.connected)
            openInBrowser(model, connection.connectPath);
        else if (PaneQuestions(model).confirmDestructive(connection.title + QStringLiteral(" trennen?"), {},
                                                         QStringLiteral("Trennen")))
            disconnect();
    });
    line->addWidget(button);
    return row;
}

QLabel *addressValue(const QString &address, QWidget *parent)
{
    QLabel *value = UI::PageParts::selectableText(address, parent);
    value->setWordWrap(false);
    value->setToolTip(UI::plainToolTip(address));
    // Set last, because the cut is measured with the label's own font. An address of up to 420
    // pixels stays whole.
    value->setText(value->fontMetrics().elidedText(address, Qt::ElideMiddle, 420));
    return value;
}

void openInBrowser(SessionContext &model, const QString &path)
{
    // The task is not kept: the coroutine runs on by itself and reports its own failures.
    handOff(QPointer<SessionContext>(&model), path);
}

} // namespace Keldora
