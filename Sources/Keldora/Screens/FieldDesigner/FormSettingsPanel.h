#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace Keldora::FieldDesigner {

class FormDesignerModel;

// The web form's settings: its public address, texts, submit button, default category, redirect,
// notice, web hook, consents, accent colour, styles, inquiry creation and activation, and, once it is
// saved and has an address, the codes to embed it with.
class FormSettingsPanel : public QWidget {
    Q_OBJECT

public:
    explicit FormSettingsPanel(FormDesignerModel &model, QWidget *parent = nullptr);

    // The embedding section, for tests; empty while the form shows none.
    QWidget *embedSection() const { return m_embed; }

private:
    void showEmbedSection();
    void showAccent();

    QPointer<FormDesignerModel> m_model;
    QWidget *m_embed;
    QVBoxLayout *m_embedLayout;
    QWidget *m_colourWell = nullptr;
    QWidget *m_hexField = nullptr;
};

} // namespace Keldora::FieldDesigner
