#pragma once

#include "Settings/Branding/JSONPath.h"

#include <QObject>

namespace Keldora {

// The branding object that the branding pane edits in memory: absent until loaded, then changed by
// its controls through `path()`. Every change counts as an edit, so that a reload leaves it alone
// until it is saved.
class BrandingDocument : public QObject {
    Q_OBJECT

public:
    using Root = JSONPath::Root;

    explicit BrandingDocument(QObject *parent = nullptr);

    const Root &object() const { return m_object; }
    JSONPath path();
    // A change by a control.
    void edit(Root object);
    // The server's object, replacing everything (edits included).
    void replace(Root object);

    // Edits since the last `replace`, counted; a save remembers the count it sent.
    quint64 edits() const { return m_edits; }
    // After a save of the state at `editsSent`: unsaved only when edited after it.
    void saved(quint64 editsSent);
    bool hasUnsavedEdits() const { return m_edits != m_savedEdits; }

Q_SIGNALS:
    // Any change of the object, by an edit or a load.
    void changed();
    // A load replaced the object: controls show its values afresh.
    void replaced();

private:
    Root m_object;
    quint64 m_edits = 0;
    quint64 m_savedEdits = 0;
};

} // namespace Keldora
