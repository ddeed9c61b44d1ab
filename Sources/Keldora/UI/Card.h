#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace Keldora::UI {

// A titled container: the title in a bold face above its content, 10 points apart, 16 points of
// margin, on a rounded panel (radius 16) a shade off the window's background. An outline colour draws
// a 1-point line along its edge.
class Card : public QWidget {
    Q_OBJECT

public:
    explicit Card(const QString &title, QWidget *parent = nullptr);

    // Where the content goes, below the title.
    QVBoxLayout *body() const { return m_body; }
    QLabel *titleLabel() const { return m_title; }
    void setOutline(std::optional<QColor> color);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The header row; a subclass may put its own there.
    QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column;
    QLabel *m_title;
    QVBoxLayout *m_body;
    std::optional<QColor> m_outline;
};

// A card whose title row folds and unfolds its content ("Zuklappen", "Aufklappen"). `open` is only
// where it starts; `toggled` tells each change.
class DisclosureCard : public Card {
    Q_OBJECT

public:
    DisclosureCard(const QString &title, bool open, QWidget *parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    // The folding content; everything below the title lives in it.
    QWidget *content() const { return m_content; }
    QToolButton *header() const { return m_header; }

Q_SIGNALS:
    void toggled(bool open);

private:
    bool m_open;
    QToolButton *m_header;
    QWidget *m_content;
};

} // namespace Keldora::UI
