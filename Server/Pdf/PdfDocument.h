#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace KeldoraServer {

// A plain A4 document that the stand-in serves as PDF: a title, then headings, paragraphs, tables
// and images in the order they are added, flowing onto further pages as needed. Text wraps at the
// margins; in a table a word is never broken, nor a figure in a right-aligned column (a table too wide
// for that is set in smaller type); everything is laid out and drawn only by `render`.
class PdfDocument {
public:
    struct Column {
        QString title;
        double width = 1; // the column's share of the line; shares are relative to their sum
        bool alignRight = false; // a column of figures (amounts, quantities), each kept whole on its line
    };

    explicit PdfDocument(QString title);

    void heading(const QString &text);
    // Plain text; line breaks in it start new lines.
    void paragraph(const QString &text);
    // Smaller, grey text, for notes below a table or a document's footer lines.
    void note(const QString &text);
    // A table with a bold header row; a row with fewer cells than columns leaves the rest empty.
    void table(QList<Column> columns, QList<QStringList> rows);
    // A PNG or JPEG image (a signature, a logo) drawn at most `widthPoints` wide; an image that does
    // not read is left out.
    void image(const QByteArray &bytes, double widthPoints);
    // A square of `side` × `side` cells given row by row, black for each non-zero byte of `dark` and
    // white for each zero (a QR code), drawn `widthPoints` wide with sharp edges, one pixel of its image
    // a cell; cells that do not make the square are left out.
    void cells(const QByteArray &dark, int side, double widthPoints);
    // The colour of the title and the headings, as red, green and blue from 0 to 1.
    void setAccent(double red, double green, double blue);
    // The font family of all text in place of the plain sans-serif one.
    void setFontFamily(const QString &family);
    // The creation date the file states, in place of the moment it is drawn: a document drawn again from
    // what it was then gives the same bytes.
    void setCreated(const QDateTime &moment);

    // The PDF file; throws std::runtime_error when the drawing library fails.
    QByteArray render() const;

private:
    struct Text {
        QString text;
        enum class Style { heading, paragraph, note } style;
    };
    struct Table {
        QList<Column> columns;
        QList<QStringList> rows;
    };
    struct Image {
        QByteArray bytes;
        double width;
    };

    QString m_title;
    double m_accent[3] = {0.1, 0.1, 0.1};
    QString m_family = QStringLiteral("Sans");
    QDateTime m_created;
    struct Cells {
        QByteArray dark;
        int side;
        double width;
    };

    QList<std::variant<Text, Table, Image, Cells>> m_blocks;
};

} // namespace KeldoraServer
