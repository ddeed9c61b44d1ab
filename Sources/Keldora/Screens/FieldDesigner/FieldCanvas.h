#pragma once

#include <QColor>
#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace Keldora::FieldDesigner {

class FieldDesignerModel;
class FieldCell;

// The designer's page: a white sheet, always in the light appearance, with every field's preview in
// rows of one or two; a click selects a field (outside every field: nothing), a field is dragged onto
// another to move it, and the selected one carries its handle and remove button.
class FieldCanvas : public QScrollArea {
    Q_OBJECT

public:
    FieldCanvas(FieldDesignerModel &model, QString emptyHint, QWidget *parent = nullptr);

    void setAccent(const QColor &accent);
    // The cell of a field, for tests; null when none shows it.
    FieldCell *cell(const QString &fieldId) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();

    QPointer<FieldDesignerModel> m_model;
    QString m_emptyHint;
    QColor m_accent;
    QWidget *m_sheet;
    QVBoxLayout *m_rows;
};

// One field on the canvas: its preview, selectable, draggable and a drop target for other fields.
class FieldCell : public QWidget {
    Q_OBJECT

public:
    FieldCell(FieldDesignerModel &model, const QString &fieldId, bool selected, const QColor &accent, QWidget *parent);
    ~FieldCell() override;

    const QString &fieldId() const { return m_fieldId; }
    // Takes dropped text: a field's drag payload moves that field onto this one's place (after the
    // drop has ended); false for anything else.
    bool takeDrop(const QString &payload);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPointer<FieldDesignerModel> m_model;
    QString m_fieldId;
    bool m_selected;
    QColor m_accent;
    QPoint m_pressedAt;
    QPointer<QWidget> m_toolbar;
};

} // namespace Keldora::FieldDesigner
