#pragma once

#include "Screens/Tasks/TaskLine.h"

#include <QWidget>

namespace Keldora {

class NavigationContext;
class TasksModel;

namespace UI {
class LoadableBase;
}

// The tasks section: "Aufgaben" with the buttons "Mit To-do-App verbinden" and "Neue Aufgabe" (⌘N)
// over the task board, loaded with one tasks.board call and again after every successful change.
class TasksView : public QWidget {
    Q_OBJECT

public:
    explicit TasksView(NavigationContext &model, QWidget *parent = nullptr);

    TasksModel &tasks() const { return *m_tasks; }
    UI::LoadableBase *loader() const { return m_loader; }

    // The task sheet: a new task, or the task of `id`.
    void openTaskSheet(std::optional<qint64> id);

Q_SIGNALS:
    void sheetOpened(QWidget *sheet);

private:
    NavigationContext &m_model;
    TasksModel *m_tasks;
    UI::LoadableBase *m_loader;
};

} // namespace Keldora
