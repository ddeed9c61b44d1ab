/*
 * Shows a list of image sources as tiles in a flowing grid, each with a remove button, above a
 * button that adds a picture by choosing or dropping a file. Every change builds a complete new
 * list and passes it to m_write; the methods here leave m_images and the tiles as they were
 * constructed.
 */
#include "GalleryEditor.h"

#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/FieldImage.h"
#include "UI/FileDrop.h"
#include "UI/FlowLayout.h"
#include "UI/PlainText.h"
#include "UI/SmallViews.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::Templates {

namespace {

constexpr int tileWidth = 80;
constexpr int tileHeight = 70;
constexpr qreal corner = 6;

// One image: its picture filling the tile, or its source text on a grey tile; the remove button
// sits over the top right corner.
class GalleryTile : public QWidget {
public:
    // The source is decoded once here, and whether that gave a picture decides how the tile is
    // painted. A text tile has room for two lines only, so its tooltip carries the whole source.
    GalleryTile(const QString &source, std::function<void()> remove, QWidget *parent)
        : QWidget(parent)
        , m_source(source)
        , m_picture(UI::FieldImage::fromDataUrl(source))
        , m_remove(new QToolButton(this))
    {
        setObjectName(m_picture ? QStringLiteral("pictureTile") : QStringLiteral("textTile"));
        setFixedSize(tileWidth, tileHeight);
        if (!m_picture)
            setToolTip(UI::plainToolTip(source));
        m_remove->setAutoRaise(true);
        m_remove->setIcon(UI::AppSymbol::icon(QStringLiteral("xmark.circle.fill"), 14, {QPalette::WindowText, this}));
        m_remove->setToolTip(QStringLiteral("Bild entfernen"));
        m_remove->setAccessibleName(QStringLiteral("Bild entfernen"));
        connect(m_remove, &QToolButton::clicked, this, std::move(remove));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_remove->adjustSize();
        // Keeps a gap of 2 to the top and right edges: a button 20 wide starts at 80 - 20 - 2 =
        // 58.
        m_remove->move(width() - m_remove->width() - 2, 2);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), corner, corner);
        if (m_picture) {
            painter.setClipPath(shape);
            // Scales until both sides cover the tile and centres the surplus, which the clip path
            // cuts off. A picture of 160 x 100 becomes 112 x 70 and is drawn from x = (80 - 112) /
            // 2 = -16.
            const QImage filled = m_picture->scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawImage(QPoint((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
            return;
        }
        painter.fillPath(shape, UI::Color::withAlpha(palette().color(QPalette::PlaceholderText), 0.10));
        QFont caption = font();
        caption.setPointSizeF(caption.pointSizeF() * 0.8);
        painter.setFont(caption);
        painter.setPen(palette().color(QPalette::WindowText));
        // At most two lines of the source, broken anywhere, for a link has no spaces.
        const QRect inner(4, 4, width() - 8, 2 * QFontMetrics(caption).lineSpacing());
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, m_source);
    }

private:
    QString m_source;
    std::optional<QImage> m_picture;
    QToolButton *m_remove;
};

} // namespace

GalleryEditor::GalleryEditor(QStringList images, Write write, QWidget *parent)
    : QWidget(parent)
    , m_images(std::move(images))
    , m_write(std::move(write))
    , m_add(new QPushButton(UI::AppSymbol::icon(QStringLiteral("plus"), 11, {QPalette::ButtonText, this}),
                            QStringLiteral("Bild hinzufügen"), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *grid = new UI::FlowLayout(6);
    for (qsizetype index = 0; index < m_images.size(); ++index) {
        // Removal goes by position, not by content, so of two equal images only the clicked one
        // disappears. The index stays valid because m_images does not change while the tile
        // exists.
        auto *tile = new GalleryTile(
            m_images.at(index),
            [this, index] {
                QStringList remaining = m_images;
                remaining.removeAt(index);
                m_write(remaining);
            },
            this);
        grid->addWidget(tile);
        m_tiles.append(tile);
    }
    column->addLayout(grid);
    connect(m_add, &QPushButton::clicked, this, [this] {
        // No picture from the dialog means no write.
        if (const std::optional<QString> picture = UI::FieldImage::pick(this))
            append(*picture);
    });
    UI::FileDrop::imageDrop(m_add, &UI::FieldImage::jpegDataUrl, [this](const QString &picture) { append(picture); });
    column->addWidget(m_add);
}

void GalleryEditor::append(const QString &image)
{
    // The new image goes to the end; chosen and dropped files both come through here.
    m_write(m_images + QStringList{image});
}

} // namespace Keldora::Templates
