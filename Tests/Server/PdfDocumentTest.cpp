// The stand-in's PDF files: what is added is laid out on as many pages as it needs, and the text
// can be read back out of the file.
#include "Pdf/PdfDocument.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using KeldoraServer::PdfDocument;

namespace {

qsizetype pageCount(const QByteArray &pdf)
{
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>");
}

TEST(PdfDocument, AShortDocumentIsOnePageOfPdf)
{
    PdfDocument document(QStringLiteral("Rechnung RE-2026-0001"));
    document.heading(QStringLiteral("Positionen"));
    document.paragraph(QStringLiteral("Vielen Dank für Ihren Auftrag.\nZahlbar innerhalb von 14 Tagen."));
    document.table({{QStringLiteral("Leistung"), 3}, {QStringLiteral("Betrag"), 1, true}},
                   {{QStringLiteral("Hochzeitsreportage"), QStringLiteral("2.400,00 €")}});
    document.note(QStringLiteral("Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."));
    const QByteArray pdf = document.render();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pageCount(pdf), 1);
}

TEST(PdfDocument, ALongTableFlowsOntoFurtherPages)
{
    PdfDocument document(QStringLiteral("Buchungsliste"));
    QList<QStringList> rows;
    for (int i = 0; i < 200; ++i)
        rows.append({QString::number(i), QStringLiteral("Position %1").arg(i)});
    document.table({{QStringLiteral("Nr."), 1}, {QStringLiteral("Text"), 4}}, rows);
    EXPECT_GT(pageCount(document.render()), 3);
}

TEST(PdfDocument, AnImageThatDoesNotReadIsLeftOut)
{
    PdfDocument document(QStringLiteral("Vertrag"));
    document.image(QByteArray("no png"), 200);
    document.image(QByteArray(), 200);
    EXPECT_TRUE(document.render().startsWith("%PDF-"));
}

} // namespace
