#include "PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace KeldoraServer {

namespace {

// A4 in points, with the same margin on every side.
constexpr double pageWidth = 595.28;
constexpr double pageHeight = 841.89;
constexpr double margin = 56;
constexpr double contentWidth = pageWidth - 2 * margin;
constexpr double cellPadding = 4;
// The room a column of figures keeps to the left of its widest figure beyond the cells' padding, so that
// figures side by side read as two.
constexpr double figureGap = 6;

struct SurfaceUnref {
    void operator()(cairo_surface_t *surface) const { cairo_surface_destroy(surface); }
};
struct ContextUnref {
    void operator()(cairo_t *context) const { cairo_destroy(context); }
};
struct ObjectUnref {
    void operator()(void *object) const { g_object_unref(object); }
};
struct FontUnref {
    void operator()(PangoFontDescription *font) const { pango_font_description_free(font); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceUnref>;
using Context = std::unique_ptr<cairo_t, ContextUnref>;
using Layout = std::unique_ptr<PangoLayout, ObjectUnref>;
using Font = std::unique_ptr<PangoFontDescription, FontUnref>;

cairo_status_t appendTo(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<QByteArray *>(closure)->append(reinterpret_cast<const char *>(data), qsizetype(length));
    return CAIRO_STATUS_SUCCESS;
}

struct PngSource {
    const QByteArray &bytes;
    qsizetype offset = 0;
};

cairo_status_t readFrom(void *closure, unsigned char *data, unsigned int length)
{
    auto *source = static_cast<PngSource *>(closure);
    if (source->offset + qsizetype(length) > source->bytes.size())
        return CAIRO_STATUS_READ_ERROR;
    std::copy_n(source->bytes.constData() + source->offset, length, data);
    source->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

struct Ink {
    double red;
    double green;
    double blue;
};
constexpr Ink black{0.1, 0.1, 0.1};
constexpr Ink grey{0.45, 0.45, 0.45};
constexpr Ink rule{0.75, 0.75, 0.75};

// The pixel size a JPEG's frame header gives; none for what is no JPEG.
std::optional<std::pair<int, int>> jpegSize(const QByteArray &bytes)
{
    const auto byte = [&bytes](qsizetype at) { return int(quint8(bytes.at(at))); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 9 < bytes.size()) {
        if (byte(at) != 0xFF)
            return std::nullopt;
        const int marker = byte(at + 1);
        const int length = (byte(at + 2) << 8) | byte(at + 3);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return std::pair((byte(at + 7) << 8) | byte(at + 8), (byte(at + 5) << 8) | byte(at + 6));
        at += 2 + length;
    }
    return std::nullopt;
}

// A surface of the image: PNG decoded, JPEG passed through to the PDF as it is. The JPEG's bytes must
// live until the document is finished.
Surface pictureOf(const QByteArray &bytes)
{
    if (const auto size = jpegSize(bytes)) {
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size->first, size->second));
        cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_JPEG,
                                    reinterpret_cast<const unsigned char *>(bytes.constData()),
                                    (unsigned long)bytes.size(), nullptr, nullptr);
        return surface;
    }
    PngSource source{bytes};
    return Surface(cairo_image_surface_create_from_png_stream(&readFrom, &source));
}

// Draws blocks top to bottom and starts a new page where the next one does not fit.
class Renderer {
public:
    explicit Renderer(QByteArray &output)
        : m_surface(cairo_pdf_surface_create_for_stream(&appendTo, &output, pageWidth, pageHeight))
        , m_context(cairo_create(m_surface.get()))
    {
    }

    void setTitle(const QString &title)
    {
        cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
        cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_CREATOR, "keldora-server");
    }

    void setCreated(const QDateTime &moment)
    {
        const QByteArray stamp = moment.toUTC().toString(Qt::ISODate).toLatin1();
        cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, stamp.constData());
    }

    Layout layout(const QString &text, const QByteArray &font, double width, bool alignRight = false) const
    {
        Layout layout(pango_cairo_create_layout(m_context.get()));
        const Font description(pango_font_description_from_string(font.constData()));
        pango_layout_set_font_description(layout.get(), description.get());
        pango_layout_set_width(layout.get(), width < 0 ? -1 : int(width * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout.get(), alignRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
        const QByteArray utf8 = text.toUtf8();
        pango_layout_set_text(layout.get(), utf8.constData(), int(utf8.size()));
        return layout;
    }

    static double height(const Layout &layout)
    {
        int width = 0;
        int height = 0;
        pango_layout_get_size(layout.get(), &width, &height);
        return double(height) / PANGO_SCALE;
    }

    // Moves to a new page unless `needed` points still fit on this one.
    void makeRoom(double needed)
    {
        if (m_y + needed <= pageHeight - margin || m_y <= margin)
            return;
        cairo_show_page(m_context.get());
        m_y = margin;
    }

    void draw(const Layout &layout, double x, double y, Ink ink) const
    {
        cairo_set_source_rgb(m_context.get(), ink.red, ink.green, ink.blue);
        cairo_move_to(m_context.get(), x, y);
        pango_cairo_show_layout(m_context.get(), layout.get());
    }

    void text(const QString &text, const QByteArray &font, Ink ink, double spaceBefore, double spaceAfter)
    {
        m_y += spaceBefore;
        for (const QString &line : text.split(u'\n')) {
            const Layout lines = layout(line.isEmpty() ? QStringLiteral(" ") : line, font, contentWidth);
            const double lineHeight = height(lines);
            makeRoom(lineHeight);
            draw(lines, margin, m_y, ink);
            m_y += lineHeight;
        }
        m_y += spaceAfter;
    }

    void horizontalRule(double y, double lineWidth) const
    {
        cairo_set_source_rgb(m_context.get(), rule.red, rule.green, rule.blue);
        cairo_set_line_width(m_context.get(), lineWidth);
        cairo_move_to(m_context.get(), margin, y);
        cairo_line_to(m_context.get(), margin + contentWidth, y);
        cairo_stroke(m_context.get());
    }

    void table(const QList<PdfDocument::Column> &columns, const QList<QStringList> &rows, const QByteArray &family)
    {
        if (columns.isEmpty())
            return;
        // The table's type: 9 points, or smaller where the line is too short for every word and figure of
        // the table to stand whole in its column, down to 6 points.
        double size = 9;
        const auto fontOf = [&](const char *style) { return family + style + QByteArray::number(size); };
        while (size > 6 && total(wholeWidths(columns, rows, fontOf(" Bold "), fontOf(" "))) > contentWidth)
            size -= 0.5;
        const QByteArray headerFont = fontOf(" Bold ");
        const QByteArray cellFont = fontOf(" ");
        const QList<double> widths = columnWidths(columns, rows, headerFont, cellFont);
        QStringList titles;
        for (const auto &column : columns)
            titles.append(column.title);
        m_y += 6;
        const auto header = [&] { row(cellLayouts(columns, widths, titles, headerFont), widths, 0.8); };
        header();
        for (const QStringList &cells : rows) {
            const auto layouts = cellLayouts(columns, widths, cells, cellFont);
            if (startsPage(rowHeight(layouts)))
                header();
            row(layouts, widths, 0.3);
        }
        m_y += 8;
    }

    void image(const QByteArray &bytes, double width)
    {
        const Surface picture = pictureOf(bytes);
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
            return;
        const int pixelWidth = cairo_image_surface_get_width(picture.get());
        const int pixelHeight = cairo_image_surface_get_height(picture.get());
        if (pixelWidth <= 0 || pixelHeight <= 0)
            return;
        place(picture, std::min({width, contentWidth, double(pixelWidth)}) / pixelWidth, CAIRO_FILTER_GOOD);
    }

    void cells(const QByteArray &dark, int side, double width)
    {
        if (side <= 0 || dark.size() != qsizetype(side) * side)
            return;
        const Surface picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side));
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
            return;
        cairo_surface_flush(picture.get());
        unsigned char *pixels = cairo_image_surface_get_data(picture.get());
        const int stride = cairo_image_surface_get_stride(picture.get());
        for (int y = 0; y < side; ++y) {
            auto *line = reinterpret_cast<quint32 *>(pixels + qsizetype(y) * stride);
            for (int x = 0; x < side; ++x)
                line[x] = dark.at(y * side + x) ? 0x000000 : 0xFFFFFF;
        }
        cairo_surface_mark_dirty(picture.get());
        // Each cell a square of its own, never blurred into its neighbours.
        place(picture, std::min(width, contentWidth) / side, CAIRO_FILTER_NEAREST);
    }

    void finish()
    {
        m_context.reset();
        cairo_surface_finish(m_surface.get());
        if (cairo_surface_status(m_surface.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(cairo_status_to_string(cairo_surface_status(m_surface.get())));
    }

private:
    // Draws the picture at the left margin, scaled by `scale`, on this page if it fits.
    void place(const Surface &picture, double scale, cairo_filter_t filter)
    {
        const double height = cairo_image_surface_get_height(picture.get()) * scale;
        makeRoom(height);
        cairo_save(m_context.get());
        cairo_translate(m_context.get(), margin, m_y);
        cairo_scale(m_context.get(), scale, scale);
        cairo_set_source_surface(m_context.get(), picture.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(m_context.get()), filter);
        cairo_paint(m_context.get());
        cairo_restore(m_context.get());
        m_y += height + 6;
    }

    // How wide `text` is on one line.
    double naturalWidth(const QString &text, const QByteArray &font) const
    {
        const Layout line = layout(text, font, -1);
        int width = 0;
        int height = 0;
        pango_layout_get_size(line.get(), &width, &height);
        return double(width) / PANGO_SCALE;
    }

    static double total(const QList<double> &widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

    // The width each column needs for all it holds to stand whole: the widest word of its title and of
    // its cells, so that no word breaks, and for a column of figures its widest cell and a gap to its
    // left, so that no amount breaks and figures side by side stand apart (a point to spare for the
    // layout's rounding).
    QList<double> wholeWidths(const QList<PdfDocument::Column> &columns, const QList<QStringList> &rows,
                              const QByteArray &headerFont, const QByteArray &cellFont) const
    {
        static const QRegularExpression space(QStringLiteral("\\s+"));
        QList<double> whole;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            double widest = 0;
            for (const QString &word : columns[i].title.split(space, Qt::SkipEmptyParts))
                widest = std::max(widest, naturalWidth(word, headerFont) + 1);
            for (const QStringList &cells : rows) {
                for (const QString &word : cells.value(i).split(space, Qt::SkipEmptyParts))
                    widest = std::max(widest, naturalWidth(word, cellFont) + 1);
                if (columns[i].alignRight)
                    widest = std::max(widest, naturalWidth(cells.value(i), cellFont) + 1 + figureGap);
            }
            whole.append(widest + 2 * cellPadding);
        }
        return whole;
    }

    // The least width of each column: its whole width where the line has room for all of them; where
    // it has not (only at the smallest type), the gaps beside the figures give way first, then the
    // words of the other columns, and the figures themselves only where they alone are wider than the
    // line.
    QList<double> minimumWidths(const QList<PdfDocument::Column> &columns, const QList<QStringList> &rows,
                                const QByteArray &headerFont, const QByteArray &cellFont) const
    {
        QList<double> minimum = wholeWidths(columns, rows, headerFont, cellFont);
        const double total = this->total(minimum);
        if (total <= contentWidth)
            return minimum;
        double gaps = 0;
        double figures = 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns[i].alignRight) {
                gaps += figureGap;
                figures += minimum[i] - figureGap;
            }
        }
        const double gapShare = gaps > 0 ? std::max(0.0, 1 - (total - contentWidth) / gaps) : 0;
        const double others = total - gaps - figures;
        const double otherShare = gapShare > 0 || others <= 0 ? 1 : std::max(0.0, contentWidth - figures) / others;
        const double figureShare = figures > contentWidth ? contentWidth / figures : 1;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            minimum[i] = columns[i].alignRight ? (minimum[i] - figureGap) * figureShare + figureGap * gapShare
                                               : minimum[i] * otherShare;
        }
        return minimum;
    }

    // The columns' widths: their shares of the line, but each at least its least width; the other
    // columns share what is left.
    QList<double> columnWidths(const QList<PdfDocument::Column> &columns, const QList<QStringList> &rows,
                               const QByteArray &headerFont, const QByteArray &cellFont) const
    {
        const QList<double> minimum = minimumWidths(columns, rows, headerFont, cellFont);
        QList<bool> held(columns.size(), false);
        QList<double> widths(columns.size(), 0);
        for (bool settled = false; !settled;) {
            settled = true;
            double left = contentWidth;
            double shares = 0;
            qsizetype free = 0;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (held[i]) {
                    left -= minimum[i];
                } else {
                    shares += std::max(columns[i].width, 0.0);
                    ++free;
                }
            }
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (held[i]) {
                    widths[i] = minimum[i];
                    continue;
                }
                widths[i] = shares > 0 ? left * std::max(columns[i].width, 0.0) / shares : left / double(free);
                if (widths[i] < minimum[i]) {
                    held[i] = true;
                    settled = false;
                }
            }
        }
        return widths;
    }

    std::vector<Layout> cellLayouts(const QList<PdfDocument::Column> &columns, const QList<double> &widths,
                                    const QStringList &cells, const QByteArray &font) const
    {
        std::vector<Layout> layouts;
        for (qsizetype i = 0; i < columns.size(); ++i)
            layouts.push_back(layout(cells.value(i), font, widths[i] - 2 * cellPadding, columns[i].alignRight));
        return layouts;
    }

    static double rowHeight(const std::vector<Layout> &layouts)
    {
        double tallest = 0;
        for (const Layout &cell : layouts)
            tallest = std::max(tallest, height(cell));
        return tallest + 2 * cellPadding;
    }

    // Makes room for `needed` points; true when that took a new page.
    bool startsPage(double needed)
    {
        const double before = m_y;
        makeRoom(needed);
        return m_y < before;
    }

    // Draws one table row at the current position, with a rule below it.
    void row(const std::vector<Layout> &layouts, const QList<double> &widths, double ruleWidth)
    {
        const double height = rowHeight(layouts);
        makeRoom(height);
        double x = margin;
        for (size_t i = 0; i < layouts.size(); ++i) {
            draw(layouts[i], x + cellPadding, m_y + cellPadding, black);
            x += widths[qsizetype(i)];
        }
        m_y += height;
        horizontalRule(m_y, ruleWidth);
    }

    Surface m_surface;
    Context m_context;
    double m_y = margin;
};

} // namespace

PdfDocument::PdfDocument(QString title)
    : m_title(std::move(title))
{
}

void PdfDocument::heading(const QString &text)
{
    m_blocks.append(Text{text, Text::Style::heading});
}

void PdfDocument::paragraph(const QString &text)
{
    m_blocks.append(Text{text, Text::Style::paragraph});
}

void PdfDocument::note(const QString &text)
{
    m_blocks.append(Text{text, Text::Style::note});
}

void PdfDocument::table(QList<Column> columns, QList<QStringList> rows)
{
    m_blocks.append(Table{std::move(columns), std::move(rows)});
}

void PdfDocument::image(const QByteArray &bytes, double widthPoints)
{
    m_blocks.append(Image{bytes, widthPoints});
}

void PdfDocument::cells(const QByteArray &dark, int side, double widthPoints)
{
    m_blocks.append(Cells{dark, side, widthPoints});
}

void PdfDocument::setAccent(double red, double green, double blue)
{
    m_accent[0] = red;
    m_accent[1] = green;
    m_accent[2] = blue;
}

void PdfDocument::setFontFamily(const QString &family)
{
    // Pango reads the family up to a comma; a size or style in it would change every text.
    QString plain = family;
    plain.remove(u',');
    m_family = plain.trimmed().isEmpty() ? QStringLiteral("Sans") : plain.trimmed();
}

void PdfDocument::setCreated(const QDateTime &moment)
{
    m_created = moment;
}

QByteArray PdfDocument::render() const
{
    QByteArray output;
    Renderer renderer(output);
    const QByteArray family = m_family.toUtf8() + ',';
    const Ink accent{m_accent[0], m_accent[1], m_accent[2]};
    renderer.setTitle(m_title);
    if (m_created.isValid())
        renderer.setCreated(m_created);
    renderer.text(m_title, family + " Bold 18", accent, 0, 10);
    for (const auto &block : m_blocks) {
        if (const auto *text = std::get_if<Text>(&block)) {
            switch (text->style) {
            case Text::Style::heading: renderer.text(text->text, family + " Bold 12", accent, 10, 4); break;
            case Text::Style::paragraph: renderer.text(text->text, family + " 10", black, 0, 6); break;
            case Text::Style::note: renderer.text(text->text, family + " 8", grey, 0, 4); break;
            }
        } else if (const auto *table = std::get_if<Table>(&block)) {
            renderer.table(table->columns, table->rows, family);
        } else if (const auto *image = std::get_if<Image>(&block)) {
            renderer.image(image->bytes, image->width);
        } else if (const auto *cells = std::get_if<Cells>(&block)) {
            renderer.cells(cells->dark, cells->side, cells->width);
        }
    }
    renderer.finish();
    return output;
}

} // namespace KeldoraServer
