#pragma once

#include <QToolButton>

namespace Keldora {

class AppModel;

// "Überall suchen": opens the command palette (never the quick search sheet). Ctrl+K belongs to the
// menu command "Suchen …", not to this button.
class SearchButton : public QToolButton {
    Q_OBJECT

public:
    explicit SearchButton(AppModel &model, QWidget *parent = nullptr);
};

} // namespace Keldora
