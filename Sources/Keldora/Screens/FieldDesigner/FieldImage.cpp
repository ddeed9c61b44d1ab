#include "Screens/FieldDesigner/FieldImage.h"

#include "UI/Alerts.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace Keldora::FieldImage {

namespace {

const QString tooLarge = QStringLiteral("Bild ist zu groß — bitte ein Bild unter 15 MB verwenden.");
const QString unusable = QStringLiteral("Bild konnte nicht verarbeitet werden.");

std::optional<QString> refuse(const QString &message)
{
    UI::Alerts::show(message, QString());
    return std::nullopt;
}

// Reads the picture unless its header names a bitmap above the limit.
QImage limitedRead(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > maximumBitmapBytes)
        return {};
    return reader.read();
}

} // namespace

std::optional<QString> dataURL(const QUrl &file)
{
    const QString path = file.toLocalFile();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return refuse(unusable);
    if (info.size() > maximumFileSize)
        return refuse(tooLarge);
    const QImage source = limitedRead(path);
    if (source.isNull())
        return refuse(unusable);
    const QSize target = scaledSize(source.width(), source.height());
    QImage canvas(target, QImage::Format_RGB32);
    if (canvas.isNull())
        return refuse(unusable);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), target), source);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas.save(&buffer, "JPEG", 85) || jpeg.isEmpty())
        return refuse(unusable);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

std::optional<QString> pick(QWidget *parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Bild wählen"), QString(),
                                                      QStringLiteral("Bilder (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.tif *.tiff)"));
    if (path.isEmpty())
        return std::nullopt;
    return dataURL(QUrl::fromLocalFile(path));
}

QSize scaledSize(int width, int height)
{
    const int longer = std::max(width, height);
    if (longer <= 0)
        return {};
    const double scale = std::min(double(maximumSide) / longer, 1.0);
    return {int(std::lround(width * scale)), int(std::lround(height * scale))};
}

QImage imageOf(const QString &src)
{
    if (!src.startsWith(u"data:"))
        return {};
    const qsizetype comma = src.indexOf(u',');
    if (comma < 0)
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(src.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    QBuffer buffer;
    buffer.setData(*decoded);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > maximumBitmapBytes)
        return {};
    return reader.read();
}

} // namespace Keldora::FieldImage
