// The file entry point of ImportTable: spreadsheet or CSV text, and the text's encoding.
#include "ImportTable.h"

#include "ImportFailure.h"
#include "ImportLimits.h"
#include "Windows1252.h"
#include "XLSXReader.h"

#include <QFile>
#include <QStringDecoder>

namespace KeldoraKit {

namespace {

QByteArray readBounded(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFailure(QStringLiteral("Die Datei konnte nicht geöffnet werden."));
    const QString tooLarge = QStringLiteral("Die Datei ist zu groß: Importiert werden Dateien bis 20 MB.");
    if (file.size() > ImportLimits::fileBytes)
        throw ImportFailure(tooLarge);
    // Read one byte beyond the limit, for a file that grows or does not tell its size.
    QByteArray data = file.read(ImportLimits::fileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw ImportFailure(QStringLiteral("Die Datei konnte nicht gelesen werden."));
    if (data.size() > ImportLimits::fileBytes)
        throw ImportFailure(tooLarge);
    return data;
}

QString decodedText(const QByteArray &data)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(data).value_or(QString());
}

} // namespace

ImportTable ImportTable::read(const QString &path, std::stop_token stop)
{
    const QByteArray data = readBounded(path);
    throwIfStopped(stop);
    if (data.startsWith("PK"))
        return XLSXReader::read(data, stop);
    const QString text = decodedText(data);
    throwIfStopped(stop);
    return parseCSV(text, stop);
}

} // namespace KeldoraKit
