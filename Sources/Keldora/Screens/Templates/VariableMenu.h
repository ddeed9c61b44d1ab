#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <QToolButton>

#include <functional>

namespace Keldora::Templates {

// "Platzhalter einfügen": a pull-down of the server's placeholder variables, one section per group;
// choosing one hands "{{key}}" to `insert`. Disabled while there are no groups.
class VariableMenu : public QToolButton {
    Q_OBJECT

public:
    using Insert = std::function<void(const QString &token)>;

    VariableMenu(bool compact, Insert insert, QWidget *parent = nullptr);

    void setGroups(const QList<TemplateVarGroup> &groups);

    // The text a variable inserts.
    static QString token(const QString &key);

private:
    Insert m_insert;
};

} // namespace Keldora::Templates
