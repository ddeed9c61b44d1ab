#include "UI/Alerts.h"
#include "UI/FieldImage.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace FieldImage = Keldora::UI::FieldImage;

namespace {

// Collects the texts of the alerts shown instead of showing them.
struct AlertLog {
    AlertLog()
    {
        Keldora::UI::Alerts::install([this](const QString &title, const QString &text) { shown.append(title + text); });
    }
    ~AlertLog() { Keldora::UI::Alerts::install({}); }
    QStringList shown;
};

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return out + type + data + crc;
}

// A PNG of a few hundred bytes whose header names a picture of 40,000 × 40,000 pixels.
QByteArray decompressionBomb()
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(40'000), header.data());
    qToBigEndian(quint32(40'000), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    const QByteArray rows = qCompress(QByteArray(4096, '\0')).mid(4); // zlib stream without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", rows) + chunk("IEND", {});
}

QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

} // namespace

TEST(FieldImage, StoresPicturesAsJpegsOfAtMost1600OnWhite)
{
    struct Size {
        int w, h;
        QSize scaled;
    } sizes[] = {{4000, 3000, {1600, 1200}}, {3000, 4000, {1200, 1600}}, {800, 600, {800, 600}}, {1601, 3, {1600, 3}}};
    for (const Size &size : sizes)
        EXPECT_EQ(FieldImage::scaledSize(size.w, size.h), size.scaled);

    QTemporaryDir dir;
    AlertLog alerts;
    QImage transparent(3200, 40, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    const QString png = dir.filePath(QStringLiteral("klar.png"));
    ASSERT_TRUE(transparent.save(png));
    const std::optional<QString> url = FieldImage::jpegDataUrl(QUrl::fromLocalFile(png));
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->startsWith(QStringLiteral("data:image/jpeg;base64,")));
    const QImage result = QImage::fromData(QByteArray::fromBase64(url->section(u',', 1).toLatin1()), "JPEG");
    EXPECT_EQ(result.size(), QSize(1600, 20));
    EXPECT_GT(qGray(result.pixel(10, 10)), 245) << "transparent parts become white";
    const std::optional<QImage> shown = FieldImage::fromDataUrl(*url);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), QSize(1600, 20));
    EXPECT_TRUE(alerts.shown.isEmpty());
}

TEST(FieldImage, RefusesWhatItCannotReadSafely)
{
    QTemporaryDir dir;
    AlertLog alerts;
    const QString tooLarge = QStringLiteral("Bild ist zu groß — bitte ein Bild unter 15 MB verwenden.");
    const QString unusable = QStringLiteral("Bild konnte nicht verarbeitet werden.");
    struct Refusal {
        QString path;
        QString alert;
    } refusals[] = {
        {written(dir, QStringLiteral("gross.jpg"), QByteArray(15'000'001, 'x')), tooLarge},
        {written(dir, QStringLiteral("genau.jpg"), QByteArray(15'000'000, 'x')), unusable}, // passes the size check
        {dir.filePath(QStringLiteral("fehlt.png")), unusable},
        {written(dir, QStringLiteral("text.png"), QByteArrayLiteral("kein Bild")), unusable},
        {written(dir, QStringLiteral("bombe.png"), decompressionBomb()), unusable},
    };
    for (const Refusal &refusal : refusals) {
        alerts.shown.clear();
        EXPECT_FALSE(FieldImage::jpegDataUrl(QUrl::fromLocalFile(refusal.path))) << refusal.path.toStdString();
        EXPECT_EQ(alerts.shown, QStringList{QStringLiteral("Nicht möglich") + refusal.alert})
            << refusal.path.toStdString();
    }

    const QString bombUrl = FieldImage::dataUrl(QStringLiteral("image/png"), decompressionBomb());
    for (const QString &src :
         {QStringLiteral("https://example.com/foto.jpg"), QStringLiteral("data:image/png;base64"),
          QStringLiteral("data:image/png;base64,***"), QStringLiteral("data:image/png;base64,iVBO\nRw0K"),
          QStringLiteral("data:text/plain;base64,aGFsbG8="), bombUrl})
        EXPECT_FALSE(FieldImage::fromDataUrl(src)) << src.left(60).toStdString();
}
