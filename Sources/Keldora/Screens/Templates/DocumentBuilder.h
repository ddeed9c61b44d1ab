#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QLabel;
class QListWidget;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace Keldora {
class SessionContext;
}

namespace Keldora::Templates {

class DocPreview;

// The editor of a document's blocks in three columns: the palette ("Bausteine") or the outline
// ("Aufbau"), the preview that the server renders (re-rendered 0.3 s after the last change), and
// the inspector of the selected block. It changes the list it was given and tells every change;
// saving is its host's business.
class DocumentBuilder : public QWidget {
    Q_OBJECT

public:
    explicit DocumentBuilder(SessionContext &model, QWidget *parent = nullptr);

    const Blocks &blocks() const { return m_blocks; }
    void setBlocks(const Blocks &blocks);
    void setPresets(const std::optional<DocPresets> &presets);
    void setVars(const QList<TemplateVarGroup> &vars);
    // Renders only while active (the host shows a document).
    void setActive(bool active);

    const std::optional<QString> &selected() const { return m_selected; }
    void select(const std::optional<QString> &id);
    std::optional<qsizetype> selectedIndex() const;

    // The palette's and the inspector's actions, as their buttons run them.
    void insert(Block block);
    void addPreset(const DocPreset &preset);
    void moveSelected(int delta);
    void duplicateSelected();
    void deleteSelected();
    bool dropRow(const QString &payload, qsizetype target);
    void setDevice(const QString &device);

    DocPreview *preview() const { return m_preview; }
    int renderCount() const { return m_renderCount; }
    const QString &previewHtml() const { return m_previewHtml; }

signals:
    void blocksChanged(const Blocks &blocks);
    void rendered();

private:
    QWidget *buildLeft();
    QWidget *buildMiddle();
    void showPalette();
    void showOutline();
    void showInspector();
    void showPreview();
    void redrawLater();
    void changed(bool rebuildInspector);
    QCoro::Task<> render(quint64 generation);

    QPointer<SessionContext> m_model;
    Blocks m_blocks;
    std::optional<DocPresets> m_presets;
    QList<TemplateVarGroup> m_vars;
    std::optional<QString> m_selected;
    QString m_device = QStringLiteral("desktop");
    QString m_previewHtml;
    QString m_styles;
    bool m_active = false;
    bool m_redrawPending = false;
    quint64 m_generation = 0;
    int m_renderCount = 0;

    QButtonGroup *m_leftTabs = nullptr;
    QStackedWidget *m_left = nullptr;
    QVBoxLayout *m_paletteLayout = nullptr;
    QListWidget *m_outline = nullptr;
    QLabel *m_outlineEmpty = nullptr;
    QLabel *m_count = nullptr;
    DocPreview *m_preview = nullptr;
    QWidget *m_page = nullptr;
    QScrollArea *m_inspector = nullptr;
    QTimer *m_debounce = nullptr;
};

} // namespace Keldora::Templates
