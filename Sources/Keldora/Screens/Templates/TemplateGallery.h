#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Keldora {
class SessionContext;
}

namespace Keldora::Templates {

// The studio's template library: a search, the grid or list switch (kept as "templates.view"),
// "Importieren", "Neue Vorlage" with the starters, the kind chips with their counts, and the
// templates as cards or rows. A click opens the editor; it loads again after every change of the
// templates. A first load that fails shows the failure with a retry.
class TemplateGallery : public QWidget {
    Q_OBJECT

public:
    explicit TemplateGallery(SessionContext &model, QWidget *parent = nullptr);

    // The view shown below the templates while the filter is "vertrag" (the withdrawal section).
    void setWithdrawalView(QWidget *view);

    const QList<TemplateRaw> &templates() const { return m_templates; }
    const std::optional<DocPresets> &presets() const { return m_presets; }
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    void setQuery(const QString &query);
    QString layoutMode() const;
    void setLayoutMode(const QString &mode);
    // The entries of "Neue Vorlage" as the menu holds them now.
    QStringList newMenuEntries() const;
    QWidget *content() const { return m_content; }
    QPushButton *importButton() const { return m_import; }

signals:
    // After every load that brought the page, with its "withdrawal" member.
    void withdrawalLoaded(bool enabled, const QString &policy);
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildChips();
    void rebuildMenu();
    void showTemplates();
    QWidget *listView(const QList<TemplateRaw> &shown);
    void open(const TemplateRaw &t);
    void load();
    QCoro::Task<> run(quint64 generation);

    QPointer<SessionContext> m_model;
    QList<TemplateRaw> m_templates;
    std::optional<DocPresets> m_presets;
    QString m_query;
    QString m_filter = QStringLiteral("alle");
    // The German text of a failed load, while no load has succeeded yet.
    std::optional<QString> m_failure;
    bool m_hasLoaded = false;
    bool m_started = false;
    quint64 m_generation = 0;

    QLineEdit *m_search = nullptr;
    QButtonGroup *m_layoutSwitch = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_new = nullptr;
    QButtonGroup *m_chips = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_withdrawal;
};

} // namespace Keldora::Templates
