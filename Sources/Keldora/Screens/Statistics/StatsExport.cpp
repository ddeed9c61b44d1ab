#include "StatsExport.h"

#include "Screens/Statistics/StatsModel.h"
#include "UI/Format.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QFont>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>

#include <algorithm>
#include <cmath>

namespace Keldora::Statistics {

namespace {

QString tasksText(const StatsModel &model)
{
    return QStringLiteral("%1/%2 erledigt").arg(model.tasksDone).arg(model.tasksIn);
}

QString neutralised(const QString &cell)
{
    static const QString leading = QStringLiteral("=+-@\t\r");
    if (!cell.isEmpty() && leading.contains(cell.front()))
        return QLatin1Char('\'') + cell;
    return cell;
}

QString quoted(const QString &cell)
{
    QString text = neutralised(cell);
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The figures above the breakdown, as (label, value) pairs, with the number of words as given.
QList<QStringList> figureRows(const StatsModel &model, const QString &words)
{
    QList<QStringList> rows;
    for (const StatsModel::Kpi &kpi : model.kpis())
        rows.append({kpi.label, kpi.value});
    rows.append({QStringLiteral("Umsatz Rechnungen offen"), UI::Format::price(model.openCents)});
    rows.append({QStringLiteral("Geschriebene Wörter"), words});
    rows.append({QStringLiteral("Aufgaben (Zeitraum)"), tasksText(model)});
    return rows;
}

QStringList breakdownHeader(const QString &dimension, const QString &quoteTitle)
{
    return {dimension, QStringLiteral("Anfragen"), QStringLiteral("Buchungen"), quoteTitle, QStringLiteral("Umsatz")};
}

QStringList breakdownCells(const StatsModel::Row &row, const QString &percent)
{
    return {row.label, QString::number(row.anfragen), QString::number(row.buchungen),
            QString::number(quote(row.buchungen, row.anfragen)) + percent, UI::Format::price(row.umsatzCents)};
}

void appendCounts(QList<QStringList> &rows, const QList<LabelValue> &entries)
{
    for (const LabelValue &entry : entries)
        rows.append({entry.label, QString::number(entry.value)});
}

void addHeading(QTextCursor &cursor, const QString &text, qreal size, bool gapAbove)
{
    QTextBlockFormat block;
    block.setTopMargin(gapAbove ? 14 + 8 : 14);
    QTextCharFormat format;
    format.setFontPointSize(size);
    format.setFontWeight(QFont::Bold);
    format.setForeground(Qt::black);
    cursor.insertBlock(block, format);
    cursor.insertText(text, format);
}

void addLine(QTextCursor &cursor, const QString &text, const QColor &color)
{
    QTextBlockFormat block;
    block.setTopMargin(14);
    QTextCharFormat format;
    format.setFontPointSize(10);
    format.setForeground(color);
    cursor.insertBlock(block, format);
    cursor.insertText(text, format);
}

// A borderless table; `boldColumn` (or every cell of the first row when `boldHeader`) is bold.
void addTable(QTextCursor &cursor, const QList<QStringList> &rows, int columns, int boldColumn, bool boldHeader,
              qreal size, qreal columnGap, bool lastColumnRight)
{
    if (rows.isEmpty())
        return;
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(1);
    format.setCellSpacing(0);
    format.setTopMargin(14);
    if (lastColumnRight)
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = cursor.insertTable(int(rows.size()), columns, format);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            QTextCharFormat text;
            text.setFontPointSize(size);
            text.setForeground(Qt::black);
            if (c == boldColumn || (boldHeader && r == 0))
                text.setFontWeight(QFont::Bold);
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            QTextBlockFormat block;
            block.setRightMargin(c + 1 < columns ? columnGap : 0);
            if (lastColumnRight && c + 1 == columns)
                block.setAlignment(Qt::AlignRight);
            cell.setBlockFormat(block);
            cell.insertText(rows.at(r).value(c), text);
        }
    }
    cursor.movePosition(QTextCursor::End);
}

} // namespace

QList<QStringList> csvRows(const StatsModel &model, const QString &dimension)
{
    QList<QStringList> rows{{QStringLiteral("Kennzahl"), QStringLiteral("Wert")}};
    rows.append(figureRows(model, QString::number(model.words)));
    rows.append(QStringList());
    rows.append(breakdownHeader(dimension, QStringLiteral("Quote %")));
    for (const StatsModel::Row &row : model.breakdown)
        rows.append(breakdownCells(row, QString()));
    rows.append(QStringList());
    rows.append({QStringLiteral("Herkunft"), QStringLiteral("Anfragen")});
    appendCounts(rows, model.sources);
    rows.append(QStringList());
    rows.append({QStringLiteral("Absagegrund"), QStringLiteral("Anzahl")});
    appendCounts(rows, model.lostReasons);
    return rows;
}

QByteArray csvBytes(const QList<QStringList> &rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells.append(quoted(cell));
        lines.append(cells.join(QLatin1Char(';')));
    }
    return QByteArray("\xEF\xBB\xBF") + lines.join(QLatin1Char('\n')).toUtf8();
}

QString reportPeriod(const QString &periodLabel, bool custom, const QDate &from, const QDate &to)
{
    if (!custom)
        return periodLabel;
    return UI::Format::date(from.startOfDay()) + QStringLiteral(" – ") + UI::Format::date(to.startOfDay());
}

void fillReport(QTextDocument &document, const StatsModel &model, const QString &period, const QString &dimension,
                const QDate &today)
{
    document.clear();
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    QTextCharFormat title;
    title.setFontPointSize(20);
    title.setFontWeight(QFont::Bold);
    title.setForeground(Qt::black);
    cursor.setCharFormat(title);
    cursor.insertText(QStringLiteral("Statistik-Report"), title);
    addLine(cursor,
            QStringLiteral("Zeitraum: ") + period + QStringLiteral(" · erstellt ")
                + UI::Format::date(today.startOfDay()),
            QColor(0x6e, 0x6e, 0x6e));
    // The number of words as the screen writes it: "2.377".
    addTable(cursor, figureRows(model, UI::Format::locale().toString(model.words)), 2, 1, false, 10, 24, false);
    addHeading(cursor, QStringLiteral("Aufschlüsselung nach ") + dimension, 13, true);
    QList<QStringList> breakdown{breakdownHeader(dimension, QStringLiteral("Quote"))};
    for (const StatsModel::Row &row : model.breakdown)
        breakdown.append(breakdownCells(row, QStringLiteral(" %")));
    addTable(cursor, breakdown, 5, -1, true, 8.5, 16, false);
    addHeading(cursor, QStringLiteral("Herkunft der Anfragen"), 13, true);
    QList<QStringList> sources;
    appendCounts(sources, model.sources);
    addTable(cursor, sources, 2, -1, false, 8.5, 0, true);
    addHeading(cursor, QStringLiteral("Absagegründe"), 13, true);
    QList<QStringList> lost;
    appendCounts(lost, model.lostReasons);
    addTable(cursor, lost, 2, -1, false, 8.5, 0, true);
}

QByteArray reportPdf(const StatsModel &model, const QString &period, const QString &dimension, const QDate &today)
{
    static constexpr qreal width = 595;
    static constexpr qreal padding = 32;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72); // one unit is one point
        writer.setTitle(QStringLiteral("Statistik-Report"));
        writer.setCreator(QStringLiteral("Keldora"));
        QTextDocument document;
        // Its text layer holds the letters as written: no "ff" drawn as one glyph, which a search for
        // "offen" would not find.
        QFont letters = document.defaultFont();
        letters.setStyleStrategy(QFont::PreferNoShaping);
        document.setDefaultFont(letters);
        document.documentLayout()->setPaintDevice(&writer);
        fillReport(document, model, period, dimension, today);
        document.setTextWidth(width);
        const QSizeF page(width + 2 * padding, std::ceil(document.size().height()) + 2 * padding);
        writer.setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(padding, padding, padding, padding),
                                         QPageLayout::Point));
        QPainter painter(&writer);
        painter.fillRect(QRectF(QPointF(-padding, -padding), page), Qt::white);
        document.drawContents(&painter);
    }
    return bytes;
}

} // namespace Keldora::Statistics
