#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace KeldoraTest {

// What an independent PDF reader (poppler's pdftotext and pdfimages, from scripts/install-deps) reads in
// a file: its page count, the first page's size in points, its text laid out as on the page, each of
// its words with the box it takes on its page (in points from the top left), and the size of each
// image it holds in pixels ("3x2"), in the order of the file.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfReading {
    QString failure; // why the file could not be read, empty when it was
    int pages = 0;
    QSizeF pageSize;
    QString text;
    QList<PdfWord> words;
    QStringList images;
};

PdfReading readPdf(const QByteArray &pdf);

} // namespace KeldoraTest
