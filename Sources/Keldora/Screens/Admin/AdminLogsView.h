#pragma once

#include <QPointer>
#include <QWidget>

class QTableView;
class QVBoxLayout;

namespace Keldora {

namespace UI {
class ScreenContext;
class SegmentedPicker;
} // namespace UI

namespace UI {
class LoadableBase;
}

// The console's tab "Protokolle": the platform's errors, actions or sign-ins of every workspace,
// newest first, at most 200, in a four-column table. Another kind loads afresh.
class AdminLogsView : public QWidget {
    Q_OBJECT

public:
    explicit AdminLogsView(UI::ScreenContext &model, QWidget *parent = nullptr);

    const QString &kind() const { return m_kind; }
    void setKind(const QString &kind);
    UI::SegmentedPicker *kindPicker() const;
    UI::LoadableBase *loader() const;
    // The table of the loaded rows; null before they are there.
    QTableView *table() const;

private:
    void showKind();

    UI::ScreenContext &m_model;
    QString m_kind;
    QVBoxLayout *m_column;
    UI::SegmentedPicker *m_picker;
    QPointer<UI::LoadableBase> m_loader;
    QPointer<QTableView> m_table;
};

} // namespace Keldora
