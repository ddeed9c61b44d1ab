#include "PdfReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace KeldoraTest {

namespace {

// The tool's standard output, or the reason it gave none.
QString run(const QString &tool, const QStringList &arguments, QString &failure)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        failure = tool + QStringLiteral(" is not installed (scripts/install-deps installs poppler-utils)");
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failure = tool + QStringLiteral(" cannot read the file: ") + QString::fromUtf8(process.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfReading readPdf(const QByteArray &pdf)
{
    PdfReading reading;
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        reading.failure = QStringLiteral("the PDF cannot be written to a temporary file");
        return reading;
    }
    // The words' boxes come page by page, each page with its size in points.
    const QString boxes = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), file.fileName(), QStringLiteral("-")}, reading.failure);
    if (!reading.failure.isEmpty())
        return reading;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    for (auto found = page.globalMatch(boxes); found.hasNext(); ++reading.pages) {
        const QRegularExpressionMatch match = found.next();
        if (reading.pages == 0)
            reading.pageSize = QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    if (reading.pages == 0) {
        reading.failure = QStringLiteral("pdftotext names no page: ") + boxes.left(200);
        return reading;
    }
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto found = word.globalMatch(boxes); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        QString text = match.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        reading.words.append({text, QRectF(topLeft, bottomRight)});
    }
    reading.text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")},
                       reading.failure);
    if (!reading.failure.isEmpty())
        return reading;
    // pdfimages lists one image a line below two lines of heading: page, number, type, width, height …
    const QStringList listed =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file.fileName()}, reading.failure).split(u'\n');
    for (const QString &line : listed.mid(2)) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.size() > 4 && columns[2] == u"image")
            reading.images.append(columns[3] + u'x' + columns[4]);
    }
    return reading;
}

} // namespace KeldoraTest
