#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

namespace KeldoraTest {

// What an independent PDF reader (poppler's pdfinfo and pdftotext, from scripts/install-deps) reads in
// a file: its page count, the first page's size in points and its text laid out as on the page.
struct PdfReading {
    QString failure; // why the file could not be read, empty when it was
    int pages = 0;
    QSizeF pageSize;
    QString text;
};

PdfReading readPdf(const QByteArray &pdf);

} // namespace KeldoraTest
