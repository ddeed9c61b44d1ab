#include "XLSXReader.h"

#include "ImportFailure.h"
#include "ImportLimits.h"
#include "ImportText.h"
#include "XlsxArchive.h"
#include "XmlEvents.h"
#include "ZipModule.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace KeldoraKit::XLSXReader {

namespace {

// The built-in number formats that show a date or a time.
const QSet<qint64> builtInDateFormats{14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47};

bool showsDate(QStringView formatCode)
{
    static const QRegularExpression quotedLiteral(QStringLiteral("\"[^\"]*\""));
    const QString rest = formatCode.toString().remove(quotedLiteral).toLower();
    return rest.contains(u'd') && (rest.contains(u'y') || rest.contains(u'm'));
}

// A number cell's own value as a German user types it: the shortest decimals that read back the same
// value, with a decimal comma and no thousands marks ("1234,56", "0,3", "-2"), so that the amount
// reader takes it as that number. A value that is no number stays as it is.
QString numberText(const QString &value)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(value, &ok);
    if (!ok || !std::isfinite(number))
        return value;
    return QLocale::c().toString(number, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
}

QString cellText(const QString &type, const QString &value, qint64 style, const QList<QString> &shared,
                 const QSet<qint64> &dateStyles)
{
    if (type == u"s") {
        const std::optional<qint64> index = wholeNumber(value);
        return index && *index >= 0 && *index < shared.size() ? shared[*index] : QString();
    }
    if (type == u"b")
        return value == u"1" ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    if ((type.isEmpty() || type == u"n") && dateStyles.contains(style) && !value.isEmpty())
        return formatSerialDate(value);
    if (type.isEmpty() || type == u"n")
        return numberText(value);
    return value;
}

QString tableTooLarge()
{
    return QStringLiteral("Die Tabelle ist zu groß für einen Import.");
}

// Places a cell's text at its column: gaps become empty texts, a later cell of the same column wins.
void place(QList<QString> &row, qint64 column, QString text)
{
    while (row.size() < column)
        row.append(QString());
    if (row.size() == column)
        row.append(std::move(text));
    else
        row[column] = std::move(text);
}

// The natural order's pieces: a run of digits or a single other character.
int compareRuns(QStringView left, QStringView right)
{
    qsizetype l = 0;
    qsizetype r = 0;
    while (l < left.size() && r < right.size()) {
        if (left[l].isDigit() && right[r].isDigit()) {
            qsizetype lEnd = l;
            qsizetype rEnd = r;
            while (lEnd < left.size() && left[lEnd].isDigit())
                ++lEnd;
            while (rEnd < right.size() && right[rEnd].isDigit())
                ++rEnd;
            // Compare by value: without leading zeros, the longer run is the larger.
            QStringView a = left.mid(l, lEnd - l);
            QStringView b = right.mid(r, rEnd - r);
            while (a.size() > 1 && a.startsWith(u'0'))
                a = a.mid(1);
            while (b.size() > 1 && b.startsWith(u'0'))
                b = b.mid(1);
            if (a.size() != b.size())
                return a.size() < b.size() ? -1 : 1;
            if (const int order = a.compare(b); order != 0)
                return order;
            l = lEnd;
            r = rEnd;
            continue;
        }
        const QChar a = left[l].toCaseFolded();
        const QChar b = right[r].toCaseFolded();
        if (a != b)
            return a < b ? -1 : 1;
        ++l;
        ++r;
    }
    return int(left.size() - l > 0) - int(right.size() - r > 0);
}

// Rows without any non-blank cell are dropped; the rest are filled up to the widest one.
ImportTable tableOf(QList<QList<QString>> rows)
{
    rows.removeIf([](const QList<QString> &row) { return ImportText::isBlankRow(row); });
    if (rows.isEmpty())
        return {};
    qsizetype width = 0;
    for (const QList<QString> &row : rows)
        width = std::max(width, row.size());
    if (qint64(width) * rows.size() > ImportLimits::tableCells)
        throw ImportFailure(tableTooLarge());
    for (QList<QString> &row : rows)
        row.resize(width);
    ImportTable table;
    for (const QString &title : rows.first())
        table.headers.append(ImportText::trimmed(title));
    rows.removeFirst();
    table.rows = std::move(rows);
    return table;
}

} // namespace

std::optional<qint64> column(QStringView reference)
{
    qint64 number = 0;
    qsizetype letters = 0;
    for (const QChar unit : reference) {
        if (unit < u'A' || unit > u'Z')
            break;
        number = number * 26 + (unit.unicode() - u'A' + 1);
        if (number > ImportLimits::sheetColumns)
            return std::nullopt;
        ++letters;
    }
    return letters == 0 ? std::nullopt : std::optional(number - 1);
}

QString formatSerialDate(const QString &value)
{
    bool ok = false;
    const double serial = QLocale::c().toDouble(value, &ok);
    // Beyond about a million years QDate has no days; such a value stays as it is.
    if (!ok || !std::isfinite(serial) || std::abs(serial) > 3.0e8)
        return value;
    const QDate day = QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : value;
}

bool naturalLess(const QString &left, const QString &right)
{
    return compareRuns(left, right) < 0;
}

QList<QString> sharedStrings(const QByteArray &part, std::stop_token stop)
{
    QList<QString> items;
    QString current;
    bool inText = false;
    bool inItem = false;
    bool inPhonetic = false;
    XmlEvents events;
    events.start = [&](QStringView name, const QXmlStreamAttributes &) {
        if (name == u"si") {
            inItem = true;
            current.clear();
        } else if (name == u"rPh") {
            inPhonetic = true;
        } else if (name == u"t") {
            inText = inItem && !inPhonetic;
        }
    };
    events.text = [&](QStringView text) {
        if (inText)
            current.append(text);
    };
    events.end = [&](QStringView name) {
        if (name == u"t") {
            inText = false;
        } else if (name == u"rPh") {
            inPhonetic = false;
        } else if (name == u"si") {
            items.append(current);
            inItem = false;
        }
    };
    events.run(part, stop);
    return items;
}

QSet<qint64> dateStyles(const QByteArray &part, std::stop_token stop)
{
    QSet<qint64> customDate;
    QList<qint64> xfs;
    bool inCellXfs = false;
    XmlEvents events;
    events.start = [&](QStringView name, const QXmlStreamAttributes &attributes) {
        if (name == u"numFmt") {
            const auto id = attribute(attributes, u"numFmtId");
            const auto code = attribute(attributes, u"formatCode");
            const std::optional<qint64> number = id ? wholeNumber(*id) : std::nullopt;
            if (number && code && showsDate(*code))
                customDate.insert(*number);
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (name == u"xf" && inCellXfs) {
            const auto id = attribute(attributes, u"numFmtId");
            xfs.append(id ? wholeNumber(*id).value_or(0) : 0);
        }
    };
    events.end = [&](QStringView name) {
        if (name == u"cellXfs")
            inCellXfs = false;
    };
    events.run(part, stop);

    QSet<qint64> positions;
    for (qsizetype position = 0; position < xfs.size(); ++position) {
        if (builtInDateFormats.contains(xfs[position]) || customDate.contains(xfs[position]))
            positions.insert(position);
    }
    return positions;
}

QList<QList<QString>> sheetRows(const QByteArray &part, const QList<QString> &shared, const QSet<qint64> &dateStyles,
                                std::stop_token stop)
{
    QList<QList<QString>> rows;
    QList<QString> row;
    QString cellType;
    qint64 cellStyle = 0;
    qint64 cellColumn = 0;
    QString value;
    bool capture = false;
    qint64 cells = 0;
    XmlEvents events;
    events.start = [&](QStringView name, const QXmlStreamAttributes &attributes) {
        if (name == u"row") {
            row.clear();
        } else if (name == u"c") {
            cellType = attribute(attributes, u"t").value_or(QStringView()).toString();
            const auto style = attribute(attributes, u"s");
            cellStyle = style ? wholeNumber(*style).value_or(0) : 0;
            const auto reference = attribute(attributes, u"r");
            const std::optional<qint64> at = reference ? column(*reference) : std::nullopt;
            cellColumn = at.value_or(row.size());
            value.clear();
        } else if (name == u"v" || name == u"t") {
            capture = true;
        }
    };
    events.text = [&](QStringView text) {
        if (capture)
            value.append(text);
    };
    events.end = [&](QStringView name) {
        if (name == u"v" || name == u"t") {
            capture = false;
        } else if (name == u"c") {
            // Counted as the cells arrive, gaps before them included, so that a sheet of countless tiny
            // cells stops early, even when they all stand in one row.
            if (cells + std::max<qint64>(row.size(), cellColumn + 1) > ImportLimits::tableCells)
                throw ImportFailure(tableTooLarge());
            place(row, cellColumn, cellText(cellType, value, cellStyle, shared, dateStyles));
        } else if (name == u"row") {
            cells += row.size();
            rows.append(row);
        }
    };
    events.run(part, stop);
    return rows;
}

ImportTable read(const QByteArray &data, std::stop_token stop)
{
    const XlsxArchive archive(data, zipModule());
    QList<QString> sheets;
    for (const QString &name : archive.entries()) {
        if (name.startsWith(u"xl/worksheets/sheet") && name.endsWith(u".xml"))
            sheets.append(name);
    }
    if (sheets.isEmpty())
        throw Failure();
    std::ranges::sort(sheets, naturalLess);
    const std::optional<QByteArray> sheet = archive.entry(sheets.first());
    if (!sheet)
        throw Failure();
    throwIfStopped(stop);

    const QList<QString> shared =
        sharedStrings(archive.entry(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()), stop);
    const QSet<qint64> styles = dateStyles(archive.entry(QStringLiteral("xl/styles.xml")).value_or(QByteArray()), stop);
    return tableOf(sheetRows(*sheet, shared, styles, stop));
}

} // namespace KeldoraKit::XLSXReader
