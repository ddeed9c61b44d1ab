#pragma once

#include <QPushButton>

namespace Keldora::UI {

// A button whose title is text from outside, shown as it stands ("&" marks no shortcut), that never
// asks for more width than its place gives it: where the title does not fit, it ends in "…". Its tool
// tip holds the title whole until another is set.
class ElidedButton : public QPushButton {
    Q_OBJECT

public:
    explicit ElidedButton(const QString &title, QWidget *parent = nullptr);

    const QString &fullTitle() const { return m_title; }
    bool isElided() const { return m_shown != m_line; }

    // The whole title's size; the minimum leaves room for a character and "…".
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the button draws beside its title: its frame, padding and symbol.
    int besideTitle() const;
    void elide();

    QString m_title;
    QString m_line;
    QString m_shown;
};

} // namespace Keldora::UI
