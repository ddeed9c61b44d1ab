#include "FieldImage.h"

#include "UI/Alerts.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace Keldora::UI::FieldImage {

namespace {

constexpr qint64 largestImageFile = 15'000'000;
constexpr int longestSide = 1600;
constexpr int allocationLimitMegabytes = 256;

ChooseFile &installed()
{
    static ChooseFile choose;
    return choose;
}

} // namespace

std::optional<QImage> decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMegabytes);
    QImage image = reader.read();
    return image.isNull() ? std::nullopt : std::optional(std::move(image));
}

std::optional<QImage> fromDataUrl(const QString &dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(u',');
    if (!dataUrl.startsWith(QStringLiteral("data:")) || comma < 0)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(dataUrl.mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decode(*decoded);
}

QString dataUrl(const QString &mediaType, const QByteArray &bytes)
{
    return QStringLiteral("data:") + mediaType + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> jpegDataUrl(const QUrl &file)
{
    QFile source(file.toLocalFile());
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (source.size() > largestImageFile) {
        Alerts::show(QString(), QStringLiteral("Bild ist zu groß — bitte ein Bild unter 15 MB verwenden."));
        return std::nullopt;
    }
    const std::optional<QImage> image = decode(source.readAll());
    if (!image) {
        Alerts::show(QString(), QStringLiteral("Bild konnte nicht verarbeitet werden."));
        return std::nullopt;
    }
    const double scale = std::min(double(longestSide) / std::max(image->width(), image->height()), 1.0);
    const QSize size(int(std::lround(image->width() * scale)), int(std::lround(image->height() * scale)));
    QImage flat(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), flat.size()), *image);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    if (!writer.write(flat))
        return std::nullopt;
    return dataUrl(QStringLiteral("image/jpeg"), jpeg);
}

void installChooser(ChooseFile choose)
{
    installed() = std::move(choose);
}

std::optional<QString> chooseFile(const QString &filter, QWidget *parent)
{
    if (installed())
        return installed()(filter);
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
}

std::optional<QString> pick(QWidget *parent)
{
    const std::optional<QString> file =
        chooseFile(QStringLiteral("Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.heic *.tif *.tiff)"), parent);
    return file ? jpegDataUrl(QUrl::fromLocalFile(*file)) : std::nullopt;
}

} // namespace Keldora::UI::FieldImage
