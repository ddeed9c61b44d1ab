#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;

namespace Keldora::Templates {

// The images of a gallery block: a tile per image in order (the picture of an embedded image, the
// source text of anything else) with a button that removes it, and "Bild hinzufügen", which picks
// an image file or takes the first one dropped on it. Every change hands the whole list to `write`.
class GalleryEditor : public QWidget {
    Q_OBJECT

public:
    using Write = std::function<void(const QStringList &images)>;

    GalleryEditor(QStringList images, Write write, QWidget *parent = nullptr);

    QList<QWidget *> tiles() const { return m_tiles; }
    QPushButton *addButton() const { return m_add; }

private:
    void append(const QString &image);

    QStringList m_images;
    Write m_write;
    QList<QWidget *> m_tiles;
    QPushButton *m_add;
};

} // namespace Keldora::Templates
