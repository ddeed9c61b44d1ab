#pragma once

#include <QLabel>

namespace Keldora::UI {

// One line of text from outside, shown as it stands, that never asks for more width than its place
// gives it: where the text does not fit, it ends in "…", and its tool tip holds the text whole (unless
// another tool tip was set). Set to wrap, it shows the text whole over as many lines as it needs.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    const QString &fullText() const { return m_fullText; }
    void setFullText(const QString &text);
    // The same as `setFullText`: a text set so is elided too.
    void setText(const QString &text) { setFullText(text); }
    bool isElided() const { return m_shown != m_line && m_shown != m_fullText; }

    // The whole line's size; the minimum leaves room for a character and "…".
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The label's margins beside its text.
    int besideText() const;
    void elide();

    QString m_fullText;
    // The text on one line: its line breaks and tabs as spaces.
    QString m_line;
    QString m_shown;
    // Whether `m_shown` was fitted for a label set to wrap.
    bool m_wrapped = false;
    // The tool tip this label gave itself.
    QString m_ownToolTip;
};

} // namespace Keldora::UI
