#pragma once

#include <QCoroTask>
#include <QWidget>

class QPushButton;
class QStackedLayout;

namespace Keldora {

class SessionContext;
class BrandingDocument;
class TaxSection;

namespace UI {
class LoadFailure;
}

// "Branding": the studio's branding object, loaded raw ("settings.get"), edited in memory by every
// section and saved whole ("branding.save") through the shared action path. A reload takes the
// server's object only while nothing is edited and unsaved; one save runs at a time.
class BrandingPane : public QWidget {
    Q_OBJECT

public:
    explicit BrandingPane(SessionContext &model, QWidget *parent = nullptr);

    BrandingDocument &document() const { return *m_document; }
    // The form as last built; null before the first load.
    QWidget *form() const { return m_form; }
    TaxSection *taxSection() const { return m_tax; }
    QPushButton *saveButton() const { return m_save; }
    UI::LoadFailure *failure() const { return m_failure; }
    // Whether a save runs now.
    bool saving() const;

    void save();
    // Lets the user choose a PNG or JPEG below 500 KB and keeps it as the logo.
    void pickLogo();

Q_SIGNALS:
    // The form was built afresh from a loaded object.
    void formBuilt();

private:
    QCoro::Task<> load(quint64 generation);
    void buildForm();

    SessionContext &m_model;
    BrandingDocument *m_document;
    quint64 m_generation = 0;
    QString m_workspace; // the slug of the workspace the object came from
    QStackedLayout *m_stack;
    UI::LoadFailure *m_failure;
    QWidget *m_form = nullptr;
    TaxSection *m_tax = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace Keldora
