#pragma once

#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace Keldora::UI {

// The mark of a drop target while a drag hovers over it: a dashed rounded frame in the brand colour
// over a light fill of it, with the symbol "arrow.down.doc" and the hint in a capsule in the middle.
// It covers its parent, takes no clicks or drags, and fades in and out over 0.15 s.
class FileDropHighlight : public QWidget {
    Q_OBJECT

public:
    FileDropHighlight(QString hint, QWidget *parent);

    const QString &hint() const { return m_hint; }
    // Whether it shows or is fading in; false as soon as a fade-out starts.
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QPropertyAnimation *m_fade = nullptr;
    bool m_shown = false;
};

} // namespace Keldora::UI
