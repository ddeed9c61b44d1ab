#pragma once

#include "Sheets/SheetForm.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

class Client;
class QListWidget;

namespace Keldora {

namespace UI {
class ScreenContext;
}

// Saves the order of the project page's tabs (one order for every project); a refusal fails.
QCoro::Task<> saveTabOrder(Client &api, QStringList order);

// "Reiter anordnen": the project page's tabs, rearranged by dragging.
class TabOrderSheet : public SheetForm {
    Q_OBJECT

public:
    // `labels` gives each key's title; a key without one shows the key.
    TabOrderSheet(UI::ScreenContext &context, const QStringList &order, const QMap<QString, QString> &labels,
                  QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    // The keys in the order shown.
    QStringList order() const;

private:
    QPointer<UI::ScreenContext> m_context;
    QListWidget *m_list;
};

QDialog *openTabOrderSheet(UI::ScreenContext &context, const QStringList &order, const QMap<QString, QString> &labels,
                           QWidget *parent);

} // namespace Keldora
