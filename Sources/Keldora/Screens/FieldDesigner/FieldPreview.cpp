#include "Screens/FieldDesigner/FieldPreview.h"

#include "Screens/FieldDesigner/DesignerRows.h"
#include "UI/AppSymbol.h"
#include "UI/SmallViews.h"
#include "UI/FieldImage.h"
#include "UI/HTMLText.h"
#include "UI/PageParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QVBoxLayout>

namespace Keldora::FieldDesigner {

namespace {

using UI::PageParts::caption;

Qt::Alignment placement(const FormFieldModel &field)
{
    if (field.align == u"center")
        return Qt::AlignHCenter;
    if (field.align == u"right")
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

QColor secondary(const QWidget &widget, qreal alpha = 1)
{
    QColor color = widget.palette().color(QPalette::PlaceholderText);
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

// A rounded outline (dashed or not) over a faint fill, the frame of inputs and the image placeholder.
class Box : public QFrame {
public:
    Box(qreal radius, bool dashed, QWidget *parent)
        : QFrame(parent)
        , m_radius(radius)
        , m_dashed(dashed)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
        painter.fillPath(shape, secondary(*this, 0.06));
        QPen pen(secondary(*this, m_dashed ? 0.5 : 0.3), 1);
        if (m_dashed)
            pen.setDashPattern({4, 3});
        painter.setPen(pen);
        painter.drawPath(shape);
    }

private:
    qreal m_radius;
    bool m_dashed;
};

// A small drawn shape: the check box's square or a radio option's circle.
class Mark : public QWidget {
public:
    Mark(bool round, int side, QWidget *parent)
        : QWidget(parent)
        , m_round(round)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(secondary(*this, 0.6), 1));
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_round)
            painter.drawEllipse(frame);
        else
            painter.drawRoundedRect(frame, 4, 4);
    }

private:
    bool m_round;
};

QLabel *secondaryText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UI::PageParts::tint(label, secondary(*parent));
    return label;
}

QLabel *labelLine(const FormFieldModel &field, QWidget *parent)
{
    QLabel *label = UI::PageParts::medium(field.label + (field.required ? QStringLiteral(" *") : QString()), parent);
    label->setObjectName(QStringLiteral("previewLabel"));
    return label;
}

// The input box showing `text` at its top left, at least 32 high.
Box *inputBox(const QString &text, int height, QWidget *parent)
{
    auto *box = new Box(6, false, parent);
    box->setMinimumHeight(height);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 7, 10, 7);
    QLabel *shown = secondaryText(text, box);
    shown->setObjectName(QStringLiteral("previewInput"));
    layout->addWidget(shown, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch(1);
    return box;
}

// A one-line box with a text on the left and a symbol on the right (select, date).
Box *pickerBox(const QString &text, const QString &symbol, QWidget *parent)
{
    auto *box = new Box(6, false, parent);
    box->setFixedHeight(32);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(10, 0, 10, 0);
    QLabel *shown = secondaryText(text, box);
    shown->setObjectName(QStringLiteral("previewInput"));
    layout->addWidget(shown);
    layout->addStretch(1);
    auto *glyph = new UI::AppSymbol(symbol, 10, box);
    UI::PageParts::tint(glyph, secondary(*box));
    layout->addWidget(glyph);
    return box;
}

QWidget *radioOptions(const FormFieldModel &field, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    const bool horizontal = field.optionLayout == u"horizontal";
    QBoxLayout *layout = horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(holder)) : new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(horizontal ? 14 : 6);
    for (const QString &option : field.options.value_or(QStringList())) {
        auto *row = new QWidget(holder);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(6);
        rowLayout->addWidget(new Mark(true, 14, row));
        rowLayout->addWidget(UI::PageParts::plainText(option, row));
        layout->addWidget(row, 0, Qt::AlignLeft);
    }
    if (horizontal)
        layout->addStretch(1);
    return holder;
}

QWidget *widgetOf(const FormFieldModel &field, QWidget *parent)
{
    const QString placeholder = field.placeholder.value_or(QString());
    if (field.type == u"textarea")
        return inputBox(placeholder, 70, parent);
    if (field.type == u"select") {
        const QStringList options = field.options.value_or(QStringList());
        return pickerBox(options.isEmpty() ? QStringLiteral("Bitte wählen") : options.first(),
                         QStringLiteral("chevron.down"), parent);
    }
    if (field.type == u"radio")
        return radioOptions(field, parent);
    if (field.type == u"date")
        return pickerBox(QStringLiteral("TT.MM.JJJJ"), QStringLiteral("calendar"), parent);
    return inputBox(placeholder, 32, parent);
}

void addCaption(const FormFieldModel &field, QVBoxLayout *layout, QWidget *parent,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    if (!field.helpText || field.helpText->isEmpty())
        return;
    QLabel *help = caption(*field.helpText, parent);
    help->setObjectName(QStringLiteral("previewHelp"));
    help->setAlignment(alignment);
    layout->addWidget(help);
}

QWidget *imagePlaceholder(QWidget *parent)
{
    auto *box = new Box(8, true, parent);
    box->setObjectName(QStringLiteral("imagePlaceholder"));
    box->setMinimumHeight(120);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    layout->addStretch(1);
    auto *glyph = new UI::AppSymbol(QStringLiteral("photo"), 18, box);
    UI::PageParts::tint(glyph, secondary(*box));
    layout->addWidget(glyph, 0, Qt::AlignHCenter);
    QLabel *text = caption(QStringLiteral("Bild hochladen"), box);
    QFont font = text->font();
    font.setWeight(QFont::Medium);
    text->setFont(font);
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addStretch(1);
    return box;
}

QWidget *picture(const QImage &image, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("previewPicture"));
    const QSize shown = image.size().scaled(QSize(560, 190), Qt::KeepAspectRatio).boundedTo(image.size());
    label->setPixmap(QPixmap::fromImage(image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return label;
}

} // namespace

QString FieldPreview::contentText(const FormFieldModel &field)
{
    if (field.label.isEmpty())
        return field.type == u"html" ? QStringLiteral("<HTML-Code>") : QStringLiteral("Text");
    return UI::HTMLText::attributed(field.label)->toPlainText();
}

FieldPreview::FieldPreview(const FormFieldModel &field, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment alignment = placement(field);
    if (field.type == u"divider") {
        layout->setContentsMargins(0, 4, 0, 4);
        layout->addWidget(UI::divider(this));
    } else if (field.type == u"image") {
        layout->setSpacing(4);
        const std::optional<QImage> image = UI::FieldImage::fromDataUrl(field.src.value_or(QString()));
        if (image)
            layout->addWidget(picture(*image, this), 0, alignment);
        else
            layout->addWidget(imagePlaceholder(this));
        addCaption(field, layout, this, alignment);
    } else if (field.type == u"heading") {
        layout->setSpacing(3);
        QLabel *title =
            UI::PageParts::paragraph(field.label.isEmpty() ? QStringLiteral("Überschrift") : field.label, this);
        title->setObjectName(QStringLiteral("previewLabel"));
        QFont font = title->font();
        font.setPointSizeF(font.pointSizeF() * 1.25);
        font.setWeight(QFont::DemiBold);
        title->setFont(font);
        title->setAlignment(alignment);
        layout->addWidget(title);
        if (field.helpText && !field.helpText->isEmpty()) {
            QLabel *below = UI::PageParts::paragraph(*field.helpText, this);
            below->setObjectName(QStringLiteral("previewHelp"));
            UI::PageParts::tint(below, secondary(*this));
            below->setAlignment(alignment);
            layout->addWidget(below);
        }
    } else if (field.type == u"paragraph" || field.type == u"html") {
        QLabel *text = UI::PageParts::paragraph(contentText(field), this);
        text->setObjectName(QStringLiteral("previewLabel"));
        text->setAlignment(alignment);
        if (field.type == u"html") {
            monospaced(text, 0.92);
            UI::PageParts::tint(text, secondary(*this));
        }
        layout->addWidget(text);
    } else if (field.type == u"checkbox") {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new Mark(false, 16, this), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(labelLine(field, this));
        addCaption(field, texts, this);
        row->addLayout(texts, 1);
        layout->addLayout(row);
    } else {
        layout->setSpacing(5);
        layout->addWidget(labelLine(field, this));
        layout->addWidget(widgetOf(field, this));
        addCaption(field, layout, this);
    }
}

} // namespace Keldora::FieldDesigner
