#pragma once

#include "Screens/WorkspaceViews/FormsPage.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QDialog;
class QToolButton;

namespace Keldora {

class NavigationContext;
namespace UI {
class SegmentedPicker;
}

// The studio's web forms and questionnaires in two tabs ("forms.tab"), the latest submissions, and
// the designers for a new or an existing record. Loaded raw with "forms.page" each time it is shown and
// after every reload; a failed load keeps what the screen shows.
class FormsView : public QWidget {
    Q_OBJECT
public:
    explicit FormsView(NavigationContext &model, QWidget *parent = nullptr);

    const std::optional<FormsPage> &page() const { return m_page; }
    bool formsTab() const;
    void setFormsTab(bool forms);
    QToolButton *createButton() const { return m_create; }

    void openForm(const std::optional<KeldoraAPI::JSONObject> &record);
    void openQuestionnaire(const std::optional<KeldoraAPI::JSONObject> &record);

Q_SIGNALS:
    void loaded();
    void sheetOpened(QDialog *sheet);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> load();
    void rebuild();
    QWidget *formsContent(QWidget *parent);
    QWidget *questionnairesContent(QWidget *parent);
    QWidget *submissionRow(const FormsPage::Submission &submission, QWidget *parent);
    void remove(QWidget *card, const QString &operation, qint64 id, const QString &question);

    NavigationContext &m_model;
    UI::SegmentedPicker *m_tabs;
    QToolButton *m_create;
    QWidget *m_body;
    std::optional<FormsPage> m_page;
    quint64 m_generation = 0;
};

} // namespace Keldora
