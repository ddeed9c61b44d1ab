#pragma once

#include "KeldoraKit/ChangeSet.h"

#include <QCoroTask>
#include <QObject>

#include <functional>

namespace Keldora::UI {
class ScreenContext;
}

namespace Keldora {

// A background load of the window chrome: it runs when started and again after every change of the
// kinds of records it shows. A newer run makes the outcome of an older one count for nothing; failures are
// the subclass's to swallow.
class KeyedReload : public QObject {
    Q_OBJECT

public:
    // Loads now, and after every change of what it shows from now on. Starting again does nothing.
    void start();
    bool isLoading() const { return m_inFlight; }

protected:
    KeyedReload(UI::ScreenContext &context, KeldoraKit::ChangeSet shownKinds, QObject *parent);

    UI::ScreenContext &context() const { return m_context; }
    // One run. After each suspension it asks `isLatest` whether its outcome still counts.
    virtual QCoro::Task<> run(std::function<bool()> isLatest) = 0;
    // A newer run starts while an older one is still under way.
    virtual void superseded() {}

private:
    void reload();
    QCoro::Task<> runLatest(quint64 generation);

    UI::ScreenContext &m_context;
    KeldoraKit::ChangeSet m_shownKinds;
    quint64 m_generation = 0;
    bool m_inFlight = false;
    bool m_started = false;
};

} // namespace Keldora
