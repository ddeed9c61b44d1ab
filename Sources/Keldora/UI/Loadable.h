#pragma once

#include "UI/ScreenContext.h"
#include "UI/ShownReads.h"
#include "UI/ValueView.h"

#include "KeldoraKit/FailureText.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <concepts>
#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;

namespace Keldora::UI {

// What every Loadable shares: the skeleton, the error view with its retry button, the place for the
// content, and when to load again (each time shown, after a change of what it shows, retry). Its reads
// are a view's (`ShownReads`): one that found no answer counts for the connection's state while it is
// shown.
class LoadableBase : public QWidget {
    Q_OBJECT

public:
    enum class Showing { skeleton, error, content };
    Showing showing() const;
    // Loads again while what it holds stays on screen: the user turned to another part of the screen,
    // where what changed outside the program meanwhile is to show. Hidden, it waits until it is shown.
    void loadAgain();
    // The kinds of records its value shows: it loads again after a change of one of them. Until told,
    // after any change.
    void loadAgainOnChangeOf(KeldoraKit::ChangeSet kinds);

protected:
    LoadableBase(ScreenContext &context, QWidget *parent);
    ScreenContext &context() const { return *m_context; }
    void showError(const QString &text);
    void showContent(QWidget *content);
    // Lets the content shown change in place (a content built once, handed a newer value), keeping
    // the places scrolled to within it.
    void changeContent(const std::function<void()> &change);
    // Starts a load; a newer start makes the outcome of an older one count for nothing.
    virtual void reload() = 0;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Starts a load as the view's reads.
    void load();

    QPointer<ScreenContext> m_context;
    ShownReads m_reads;
    QStackedLayout *m_stack;
    QLabel *m_errorText;
    QPointer<QWidget> m_content;
    KeldoraKit::ChangeSet m_shownKinds = KeldoraKit::ChangeSet::everything();
    bool m_started = false;
};

// Loads one value and shows, in this order, the content made for it, the error view, or the page
// skeleton. Before its first value it tries the offline cache alone, so a page seen before shows its
// last data at once. A value, once held, stays on screen until a newer one replaces it; later
// failures are only reported. The content is either built once, on the first value, and handed each
// newer one (a ValueView), or built anew from each value (a Content function).
template <class T>
class Loadable final : public LoadableBase {
public:
    // The load is given the client to use: the normal one, or the cache-only one for the first pass.
    using Load = std::function<QCoro::Task<T>(Client &api)>;
    // It may give back the content shown, which then stays.
    using Content = std::function<QWidget *(const T &value, QWidget *parent)>;

    // `valueName` names the value's type in reports ("Dashboard" reports as "Loadable<Dashboard>").
    Loadable(ScreenContext &context, Load load, Content content, QString valueName, QWidget *parent = nullptr)
        : LoadableBase(context, parent)
        , m_load(std::move(load))
        , m_content(std::move(content))
        , m_valueName(std::move(valueName))
    {
    }

    // `makeView` makes the content once, given its parent: a widget that is a ValueView<T>.
    template <class MakeView>
    requires requires(MakeView make, QWidget *parent)
    {
        {
            make(parent)
            } -> std::convertible_to<ValueView<T> *>;
        {
            make(parent)
            } -> std::convertible_to<QWidget *>;
    }
    Loadable(ScreenContext &context, Load load, MakeView makeView, QString valueName, QWidget *parent = nullptr)
        : LoadableBase(context, parent)
        , m_load(std::move(load))
        , m_makeView([make = std::move(makeView)](QWidget *host) -> View {
            auto *view = make(host);
            return {view, view};
        })
        , m_valueName(std::move(valueName))
    {
    }

    const std::optional<T> &value() const { return m_value; }
    const std::optional<QString> &error() const { return m_error; }
    // Shows the value held again, for a change of what the screen shows of it: content built from
    // each value is built anew, a content built once is handed the value again.
    void rebuild()
    {
        if (m_value)
            present();
    }

private:
    void reload() override { run(++m_generation); }

    QCoro::Task<> run(quint64 generation)
    {
        const QPointer<Loadable> self(this);
        const Load load = m_load;
        if (!m_value) {
            std::optional<T> cached;
            try {
                auto reading = load(context().cachedApi());
                cached = co_await std::move(reading);
            } catch (...) {
                cached.reset(); // a miss or any other failure of the cache pass is silent
            }
            if (!self || generation != m_generation)
                co_return;
            if (cached)
                adopt(std::move(*cached));
        }
        std::exception_ptr failure;
        std::optional<T> fresh;
        try {
            auto loading = load(context().api());
            fresh = co_await std::move(loading);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || generation != m_generation)
            co_return;
        if (fresh) {
            adopt(std::move(*fresh));
            m_error.reset();
            co_return;
        }
        if (!m_value) {
            m_error = KeldoraKit::errorMessage(failure);
            showError(*m_error);
        }
        context().report(failure, QStringLiteral("Loadable<%1>").arg(m_valueName));
    }

    void adopt(T value)
    {
        m_value = std::move(value);
        present();
    }

    void present()
    {
        if (m_content) {
            showContent(m_content(*m_value, this));
        } else if (!m_view.widget) {
            m_view = m_makeView(this);
            m_view.view->showValue(*m_value);
            showContent(m_view.widget);
        } else {
            changeContent([this] { m_view.view->showValue(*m_value); });
        }
    }

    // The content built once, as a widget and as the view that takes each value.
    struct View {
        QPointer<QWidget> widget;
        ValueView<T> *view = nullptr;
    };

    Load m_load;
    Content m_content;
    std::function<View(QWidget *parent)> m_makeView;
    View m_view;
    QString m_valueName;
    std::optional<T> m_value;
    std::optional<QString> m_error;
    quint64 m_generation = 0;
};

} // namespace Keldora::UI
