#pragma once

#include <QLabel>
#include <QStringList>

class QFormLayout;

namespace Keldora::UI {

// A notice that keeps its room whether it shows or not: hidden, or saying something shorter, it is as
// tall as the tallest of the texts it may say at its width, and a line at least, so that nothing below
// it moves and its window keeps its height as it comes, goes or changes its words. A longer text than
// those named takes the room it needs while it shows.
class KeptNotice final : public QLabel {
public:
    explicit KeptNotice(QWidget *parent, QStringList mayShow = {});
    // Adds it as a row of `form`, beneath the fields, in room of its own (a form gives a hidden row
    // none); once its font is set, since a hidden row learns of no later change of its size.
    void addTo(QFormLayout &form);

    // Shows `text` in the room kept, or hides when it is empty.
    void say(const QString &text);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    int roomFor(int width) const;

    QStringList m_mayShow;
};

} // namespace Keldora::UI
