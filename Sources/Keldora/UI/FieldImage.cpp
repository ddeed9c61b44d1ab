#include "FieldImage.h"

#include "UI/Alerts.h"
#include "UI/WaitingFileDialog.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace Keldora::UI::FieldImage {

namespace {

constexpr int allocationLimitMegabytes = 256;

const QString tooLarge = QStringLiteral("Bild ist zu groß — bitte ein Bild unter 15 MB verwenden.");
const QString unusable = QStringLiteral("Bild konnte nicht verarbeitet werden.");

ChooseFile &installedChooser()
{
    static ChooseFile choose;
    return choose;
}

std::optional<QString> refuse(const QString &message)
{
    Alerts::refuse(message);
    return std::nullopt;
}

// The picture `reader` reads, unless its header names no size or a bitmap above the limit.
std::optional<QImage> limitedRead(QImageReader &reader)
{
    reader.setAutoTransform(true);
    reader.setAllocationLimit(allocationLimitMegabytes);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > maximumBitmapBytes)
        return std::nullopt;
    QImage image = reader.read();
    return image.isNull() ? std::nullopt : std::optional(std::move(image));
}

} // namespace

std::optional<QImage> decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return limitedRead(reader);
}

std::optional<QImage> fromDataUrl(const QString &dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(u',');
    if (!dataUrl.startsWith(QStringLiteral("data:")) || comma < 0)
        return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(dataUrl.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decode(*decoded);
}

QString dataUrl(const QString &mediaType, const QByteArray &bytes)
{
    return QStringLiteral("data:") + mediaType + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

QSize scaledSize(int width, int height)
{
    const int longer = std::max(width, height);
    if (longer <= 0)
        return {};
    const double scale = std::min(double(maximumSide) / longer, 1.0);
    return {int(std::lround(width * scale)), int(std::lround(height * scale))};
}

std::optional<QString> jpegDataUrl(const QUrl &file)
{
    const QString path = file.toLocalFile();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return refuse(unusable);
    if (info.size() > maximumFileSize)
        return refuse(tooLarge);
    QImageReader reader(path);
    const std::optional<QImage> source = limitedRead(reader);
    if (!source)
        return refuse(unusable);
    QImage canvas(scaledSize(source->width(), source->height()).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (canvas.isNull())
        return refuse(unusable);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), canvas.size()), *source);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas.save(&buffer, "JPEG", 85) || jpeg.isEmpty())
        return refuse(unusable);
    return dataUrl(QStringLiteral("image/jpeg"), jpeg);
}

void installChooser(ChooseFile choose)
{
    installedChooser() = std::move(choose);
}

std::optional<QString> chooseFile(const QString &filter, QWidget *parent)
{
    if (installedChooser())
        return installedChooser()(filter);
    const QString chosen = chosenFileToOpen(parent, QString(), filter);
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
}

std::optional<QString> pick(QWidget *parent)
{
    const std::optional<QString> file =
        chooseFile(QStringLiteral("Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.heic *.tif *.tiff)"), parent);
    return file ? jpegDataUrl(QUrl::fromLocalFile(*file)) : std::nullopt;
}

} // namespace Keldora::UI::FieldImage
