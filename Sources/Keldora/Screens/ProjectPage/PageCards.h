#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;

namespace Keldora {

// One fact of the project header: a small capitalised caption with its symbol above a one-line
// value, which carries the caption as its tooltip.
QWidget *headerMeta(const QString &symbol, const QString &label, QWidget *value, QWidget *parent);

// A tinted hint box: the symbol in the tint beside a bold title, the content below it in the
// secondary colour, on the tint at 6 % with an outline at 30 %.
class Notice : public QWidget {
    Q_OBJECT

public:
    Notice(const QString &symbol, QColor tint, const QString &title, QWidget *parent = nullptr);

    // Where the content goes, below the title.
    QVBoxLayout *body() const { return m_body; }
    QColor tint() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_tint;
    QVBoxLayout *m_body;
};

} // namespace Keldora
