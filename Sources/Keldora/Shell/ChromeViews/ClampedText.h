#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace Keldora {

// Plain text wrapped over at most a given number of lines, read from the top and centred as a block
// in a taller box; when it needs more, the last line shown ends in "…".
class ClampedText : public QWidget {
    Q_OBJECT

public:
    ClampedText(QString text, int maximumLines, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    // The lines as drawn at `width`.
    QStringList lines(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_maximumLines;
};

} // namespace Keldora
