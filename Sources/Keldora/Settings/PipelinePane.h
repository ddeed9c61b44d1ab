#pragma once

#include <QWidget>

namespace Keldora {

class SessionContext;

// "Pipeline": the workspace's stages in the server's order; creating, renaming and recolouring them
// (the label colour editor), moving them, showing or hiding them as pipeline columns, deleting them.
class PipelinePane : public QWidget {
    Q_OBJECT

public:
    explicit PipelinePane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }

private:
    QWidget *m_loader;
};

} // namespace Keldora
