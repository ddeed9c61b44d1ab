#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace Keldora::UI {

class RemoteIconCache;

// An image given by its path on the server (RemoteIconCache) in a box `maxWidth` wide and `height`
// high, fitted into it (aspect ratio kept) and centred. It loads each time it comes on screen and
// whenever its path changes; the old image stays until the new answer arrives, and a path without
// an image leaves the box blank.
class RemoteIcon : public QWidget {
    Q_OBJECT

public:
    RemoteIcon(RemoteIconCache *cache, QString path, qreal height, qreal maxWidth, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    void setPath(QString path);
    qreal iconHeight() const { return m_height; }
    qreal maxWidth() const { return m_maxWidth; }
    const std::optional<QImage> &image() const { return m_image; }

    // Where the image is drawn inside the widget: fitted into the height × at most maxWidth box,
    // aspect ratio kept, centred. Empty without an image.
    QRectF imageRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // After each answer of the cache, with or without an image.
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void load();

    QPointer<RemoteIconCache> m_cache;
    QString m_path;
    qreal m_height;
    qreal m_maxWidth;
    std::optional<QImage> m_image;
    quint64 m_generation = 0;
};

} // namespace Keldora::UI
