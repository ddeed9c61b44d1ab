#pragma once

#include <QWidget>

namespace Keldora {

class SessionContext;

// "Kategorien": the project categories in the server's order; creating, renaming and recolouring
// them (the label colour editor), moving and deleting them.
class CategoriesPane : public QWidget {
    Q_OBJECT

public:
    explicit CategoriesPane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }

private:
    QWidget *m_loader;
};

} // namespace Keldora
