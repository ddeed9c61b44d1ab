#pragma once

#include <QToolButton>

#include <functional>

namespace Keldora {

class AppModel;

// The menu "Neu": starts the create sheet of a project, a contact, an offer or invoice, or an
// appointment, or leads to the forms. A capsule in the brand's prominent look that keeps its size.
class NewMenu : public QToolButton {
    Q_OBJECT

public:
    struct Entry {
        QString text;
        QString symbol;
        std::function<void(AppModel &)> choose;
    };
    // The entries in their order.
    static const QList<Entry> &entries();

    explicit NewMenu(AppModel &model, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAccent();
};

} // namespace Keldora
