#pragma once

#include "Screens/FieldDesigner/FieldDesigner.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

class QStackedLayout;

namespace Keldora {

class SessionContext;

namespace FieldDesigner {

class FieldDesignerModel;
class FieldEditorShell;

// The designer's window: it loads the page of forms and questionnaires, then shows the form designer
// or the questionnaire builder over the record asked for; a failed load shows its reason and a retry,
// a record that no longer exists says so.
class DesignerDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { form, questionnaire };

    DesignerDialog(SessionContext &model, Kind kind, DesignerRequest request, QWidget *parent = nullptr);

    // The designer once loaded; null before.
    FieldEditorShell *shell() const;
    FieldDesignerModel *designer() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> load();
    void showDesigner(QByteArray page);
    void showFailure(const QString &text);

    QPointer<SessionContext> m_model;
    Kind m_kind;
    DesignerRequest m_request;
    QStackedLayout *m_stack;
    QPointer<FieldEditorShell> m_shell;
    QPointer<FieldDesignerModel> m_designer;
    bool m_started = false;
};

} // namespace FieldDesigner
} // namespace Keldora
