#include "RootView.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/MinimumVersion.h"
#include "Shell/OfflineView.h"
#include "UI/WaitingDialog.h"

#include "KeldoraKit/StartupTrace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// Off unless switched on (QT_LOGGING_RULES="keldora.root.debug=true"): the start-up benchmark
// watches for the main view's first paint.
Q_LOGGING_CATEGORY(lcRoot, "keldora.root", QtWarningMsg)

namespace Keldora {

RootView::RootView(AppModel *model, MinimumVersion *minimumVersion, Screens screens, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_minimumVersion(minimumVersion)
    , m_screens(std::move(screens))
{
    setLayout(new QVBoxLayout);
    layout()->setContentsMargins(0, 0, 0, 0);
    connect(m_model, &AppModel::statusChanged, this, &RootView::update);
    connect(m_minimumVersion, &MinimumVersion::changed, this, &RootView::update);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_minimumVersion->check();
    });
    m_current = build(m_screen);
    layout()->addWidget(m_current);
    update();
    m_current->installEventFilter(this); // the window's first paint
    m_minimumVersion->check();
}

RootScreen RootView::nextScreen() const
{
    return chooseRootScreen(m_minimumVersion->updateRequired(), m_minimumVersion->minimum(), m_model->status());
}

bool RootView::changesScreen(RootScreen next) const
{
    const bool sameUpdate = next != RootScreen::updateRequired || m_shownMinimum == m_minimumVersion->minimum();
    return next != m_screen || !m_current || !sameUpdate;
}

void RootView::update()
{
    if (!changesScreen(nextScreen()))
        return;
    // The screen shown goes with what it opened (the signed-in view with its sheets): a dialog waiting
    // for its answer over it is ended first, so that nothing goes under the code that waits.
    UI::afterWaitingDialogs(*this, [this] { switchScreen(); });
}

void RootView::switchScreen()
{
    const RootScreen next = nextScreen();
    if (!changesScreen(next))
        return;
    m_screen = next;
    m_shownMinimum = next == RootScreen::updateRequired ? m_minimumVersion->minimum() : std::nullopt;
    if (next != RootScreen::loading && next != RootScreen::main)
        discardEarlyMainView();
    QWidget *replacement = build(next);
    if (m_current) {
        // The layout hands the old widget's item back to its caller.
        const std::unique_ptr<QLayoutItem> replaced(layout()->replaceWidget(m_current, replacement));
        m_current->deleteLater();
    } else {
        layout()->addWidget(replacement);
    }
    m_current = replacement;
    m_current->show(); // a child added to a window on screen stays hidden until told otherwise
    if (next == RootScreen::main) {
        KeldoraKit::StartupTrace::mark("main view built");
        m_current->installEventFilter(this);
    }
}

bool RootView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_current) {
        watched->removeEventFilter(this);
        if (m_screen == RootScreen::main) {
            KeldoraKit::StartupTrace::mark("main view painted");
            qCDebug(lcRoot, "main view shown");
        } else {
            KeldoraKit::StartupTrace::mark("window painted");
            if (m_screen == RootScreen::loading)
                QTimer::singleShot(0, this, &RootView::buildMainViewEarly);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RootView::buildMainViewEarly()
{
    if (m_screen != RootScreen::loading || m_earlyMain)
        return;
    m_earlyMain = m_screens.main(this);
    m_earlyMain->hide();
    // Polished and laid out at the size it will take, so that showing it costs little more than its paint.
    m_earlyMain->resize(size());
    m_earlyMain->ensurePolished();
    if (QLayout *layout = m_earlyMain->layout())
        layout->activate();
    KeldoraKit::StartupTrace::mark("main view built early");
}

void RootView::discardEarlyMainView()
{
    if (m_earlyMain)
        std::exchange(m_earlyMain, nullptr)->deleteLater();
}

QWidget *RootView::build(RootScreen screen)
{
    switch (screen) {
    case RootScreen::updateRequired:
        return m_screens.updateRequired(this, MinimumVersion::current(),
                                        m_minimumVersion->minimum().value_or(QString()));
    case RootScreen::signIn: return m_screens.signIn(this);
    case RootScreen::main:
        if (m_earlyMain)
            return std::exchange(m_earlyMain, nullptr);
        return m_screens.main(this);
    case RootScreen::offline: {
        auto *offline = new OfflineView(this);
        connect(offline, &OfflineView::retryRequested, m_model, [model = m_model] { model->restore(); });
        return offline;
    }
    case RootScreen::loading: break;
    }
    auto *holder = new QWidget(this);
    auto *loading = new QProgressBar(holder);
    loading->setRange(0, 0);
    loading->setTextVisible(false);
    loading->setMaximumWidth(240);
    auto *layout = new QVBoxLayout(holder);
    layout->addStretch();
    layout->addWidget(loading, 0, Qt::AlignHCenter);
    layout->addStretch();
    return holder;
}

} // namespace Keldora
