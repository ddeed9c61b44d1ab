/*
 * Builds the input fields for one template block, chosen by its "type", and hands the whole
 * changed block to a write callback after an edit. The state is m_block: build() reads it to
 * create the widgets, and their handlers change it, mostly through set(), which then calls
 * m_write. Edits that change which fields, rows or captions are shown also call rebuildLater(),
 * which empties the layout and runs build() again from the event loop; typing in a text field does
 * not, so caret and focus stay. Lists are read afresh from m_block for an action and written back
 * whole, because rows are known by index alone. Blocks inside a section or column get a nested
 * BlockFields whose callback writes into the parent's block.
 */
#include "BlockFields.h"

#include "Screens/Templates/DocBlockCatalog.h"
#include "Screens/Templates/FieldRows.h"
#include "Screens/Templates/GalleryEditor.h"
#include "Screens/Templates/VariableMenu.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/ColorWell.h"
#include "UI/FieldImage.h"
#include "UI/FileDrop.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/JSONReadings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Keldora::Templates {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

// Null covers both an absent key and a value that is not an array, so callers need one check. The
// pointer leads into the block itself: it must not be kept across a change to that block.
const JSONValue::Array *arrayAt(const Block &block, const char *key)
{
    const auto found = block.constFind(QLatin1String(key));
    return found == block.cend() ? nullptr : found->asArray();
}

// The height may range between the two line counts, plus 12 pixels on top of the bare text lines.
// With a line spacing of 16, limits of 4 and 12 lines give 76 to 204 pixels.
QPlainTextEdit *growingText(int minLines, int maxLines, QWidget *parent)
{
    auto *field = new QPlainTextEdit(parent);
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(minLines * line + 12);
    field->setMaximumHeight(maxLines * line + 12);
    // Without this, Tab would insert a tab character into the text instead of moving on to the
    // next field.
    field->setTabChangesFocus(true);
    return field;
}

// Filled stars first, then empty ones up to five: 3 gives "★★★☆☆". The count must lie between 0
// and 5 for the result to be five characters long.
QString stars(int count)
{
    return QString(count, QChar(0x2605)) + QString(5 - count, QChar(0x2606));
}

} // namespace

// The block is taken over as the editor's own copy, so a caller sees changes through `write`
// alone. An empty `write` is allowed: edits then stay in this copy. `layout` decides whether the
// shared layout options follow the type's own fields; nested editors pass false.
BlockFields::BlockFields(Block block, QList<TemplateVarGroup> vars, Write write, bool layout, QWidget *parent)
    : QWidget(parent)
    , m_block(std::move(block))
    , m_vars(std::move(vars))
    , m_write(std::move(write))
    , m_withLayout(layout)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    // Comes last because build() reads the block, the variables and the layout flag and adds to
    // m_layout. It creates widgets without calling m_write, so opening a block does not count as a
    // change.
    build();
}

// Turns typed text into the number to store and falls back to 0 for what is not a plain decimal.
// "12,5" gives 12.5, while "", "10 %" and "1.000,50" give 0; the last becomes "1.000.50", which
// has two points.
double BlockFields::discountNumber(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString plain = QString(text).replace(u',', u'.');
    if (!decimal.match(plain).hasMatch())
        return 0;
    const double number = plain.toDouble();
    // An exponent can pass the pattern and still overflow: "1e999" converts to infinity, which
    // JSON cannot express, so it becomes 0.
    return std::isfinite(number) ? number : 0;
}

// Returns exactly `count` columns, keeping the existing ones from the left. Going from 3 to 2
// drops the last column together with its blocks; going from 2 to 3 appends a column holding one
// heading, "Spalte 3".
JSONValue::Array BlockFields::withColumnCount(const JSONValue::Array &columns, int count)
{
    JSONValue::Array result;
    for (const JSONValue &column : columns) {
        // A column that is not an array still yields an empty one, so the columns after it keep
        // their position. Entries that are not objects are dropped.
        JSONValue::Array blocks;
        if (const auto *list = column.asArray()) {
            for (const JSONValue &block : *list) {
                if (block.asObject())
                    blocks.append(block);
            }
        }
        result.append(JSONValue::array(std::move(blocks)));
    }
    while (result.size() < count) {
        Block heading = DocBlockCatalog::make(QStringLiteral("heading"));
        // The size is read before the append, so adding 1 gives the new column's number counted
        // from one.
        heading.insert(QStringLiteral("text"), JSONValue::string(QStringLiteral("Spalte %1").arg(result.size() + 1)));
        result.append(JSONValue::array({JSONValue::object(std::move(heading))}));
    }
    // The loop above has already filled up to `count`, so this step can only shorten the list.
    result.resize(std::min<qsizetype>(result.size(), count));
    return result;
}

// Three controls share the key "bg": the colour well, the hex field and the swatches. Whichever is
// used updates the others by hand and then stores the value, so they agree without a rebuild and
// the hex field keeps its caret.
void BlockFields::addSectionBackground()
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The colour dialog beside the hex field: both edit "bg"; the dialog shows white while it is absent.
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    // Empty text stands for an absent background and is shown as white. This affects the display
    // alone; white is not stored by it.
    const auto shown = [](const QString &text) {
        return UI::Color::fromHex(text.isEmpty() ? QStringLiteral("#ffffff") : text);
    };
    auto *well = new UI::ColorWell(shown(str("bg")), QStringLiteral("Eigene Farbe wählen"), box);
    auto *hex = new QLineEdit(str("bg"), box);
    hex->setPlaceholderText(QStringLiteral("#f5f3ef"));
    hex->setToolTip(QStringLiteral("Farbcode (Hex)"));
    hex->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // setText() emits textChanged but not textEdited, so filling the hex field here does not run
    // its handler and the colour is written once.
    connect(well, &UI::ColorWell::picked, this, [this, hex](const QColor &picked) {
        const QString value = picked.toRgb().name(QColor::HexRgb);
        hex->setText(value);
        set(QStringLiteral("bg"), JSONValue::string(value));
    });
    // The text is stored as typed, even while a colour code is half entered. The well follows each
    // keystroke.
    connect(hex, &QLineEdit::textEdited, this, [this, well, shown](const QString &text) {
        well->setColor(shown(text));
        if (!text.isEmpty()) {
            set(QStringLiteral("bg"), JSONValue::string(text));
            return;
        }
        // An emptied field removes the key rather than storing "", so the block is again one
        // without its own background. set() would store the empty string for this key, so the
        // removal and the write are done here.
        m_block.remove(QStringLiteral("bg"));
        if (m_write)
            m_write(m_block);
    });
    line->addWidget(well);
    line->addWidget(hex, 1);
    column->addLayout(line);
    auto *swatches = new QHBoxLayout;
    swatches->setSpacing(4);
    for (const char *colour : {"#ffffff", "#f5f3ef", "#faf7f2", "#f1f5f9", "#1f2937", "#a87e47"}) {
        const QString value = QString::fromLatin1(colour);
        auto *swatch = new QPushButton(box);
        swatch->setFixedSize(22, 22);
        swatch->setToolTip(UI::plainToolTip(QStringLiteral("Farbe ") + value));
        swatch->setAccessibleName(QStringLiteral("Farbe ") + value);
        swatch->setStyleSheet(
            QStringLiteral("background:%1;border:1px solid palette(mid);border-radius:11px").arg(value));
        // `value` is captured as a copy because the loop variable is gone by the time of a click.
        // As with the well, setText() does not trigger the field's own handler.
        connect(swatch, &QPushButton::clicked, this, [this, value, hex, well] {
            hex->setText(value);
            well->setColor(UI::Color::fromHex(value));
            set(QStringLiteral("bg"), JSONValue::string(value));
        });
        swatches->addWidget(swatch);
    }
    swatches->addStretch(1);
    column->addLayout(swatches);
    addField(QStringLiteral("Hintergrund"), box);
}

// Returns the list with `device` present once or not at all. Removing it first prevents
// duplicates: switching "mobile" on in ["mobile", "desktop"] gives ["desktop", "mobile"], and
// switching it off gives ["desktop"].
QStringList BlockFields::hiddenOn(QStringList hidden, const QString &device, bool on)
{
    hidden.removeAll(device);
    if (on)
        hidden.append(device);
    return hidden;
}

// The common way to change the block: store one member, then pass the whole block on. It does not
// refresh the widgets, so a caller whose change affects other fields must follow it with
// rebuildLater().
void BlockFields::set(const QString &key, JSONValue value)
{
    // `text` points into `value`, so it has to be examined before `value` is moved into the block.
    // For these two keys the empty choice "wie Desktop" means no own setting, and the key is
    // removed; other keys keep an empty string.
    const QString *text = value.asString();
    if (text && text->isEmpty() && (key == u"mobileAlign" || key == u"mobileSize"))
        m_block.remove(key);
    else
        m_block.insert(key, std::move(value));
    // The callback gets the complete block, not the single member, so the receiver can replace its
    // copy as a whole.
    if (m_write)
        m_write(m_block);
}

QString BlockFields::str(const char *key) const
{
    return member(m_block, key);
}

// An absent key and a value that is not a boolean both read as false, so a check box can be set
// from it directly.
bool BlockFields::flag(const char *key) const
{
    const auto found = m_block.constFind(QLatin1String(key));
    return found != m_block.cend() && found->asBool() && *found->asBool();
}

// With an empty caption the control goes into the layout bare, without a label around it; the
// emoji field under the icon grid relies on this.
void BlockFields::addField(const QString &caption, QWidget *control)
{
    m_layout->addWidget(caption.isEmpty() ? control : UI::PageParts::labelled(caption, control, this));
}

// One line gives a QLineEdit, more give a multi-line field; both write on each keystroke without a
// rebuild. `lines` is the multi-line field's maximum height, not a limit on the text. With
// variables, a menu that inserts placeholders is put below the field.
void BlockFields::addText(const QString &caption, const char *key, int lines, const QString &placeholder,
                          bool withVariables, bool monospaced)
{
    const QString name = QString::fromLatin1(key);
    QWidget *control = nullptr;
    if (lines == 1) {
        auto *field = new QLineEdit(str(key), this);
        field->setPlaceholderText(placeholder);
        connect(field, &QLineEdit::textEdited, this,
                [this, name](const QString &text) { set(name, JSONValue::string(text)); });
        control = field;
    } else {
        // The minimum is a third of the maximum, rounded down but at least one line: 12 lines give
        // 4 to 12, 16 give 5 to 16, and 4 give 1 to 4.
        QPlainTextEdit *field = growingText(std::max(1, lines / 3), lines, this);
        // The stored text goes in before textChanged is connected below. The other way round,
        // filling the field would already write the block.
        field->setPlainText(str(key));
        field->moveCursor(QTextCursor::End); // what is inserted before the user places the caret goes at the end
        field->setPlaceholderText(placeholder);
        if (monospaced)
            field->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Unlike textEdited, textChanged also fires for changes made by code, so text inserted
        // from the variable menu reaches the block by this path too.
        connect(field, &QPlainTextEdit::textChanged, this,
                [this, name, field] { set(name, JSONValue::string(field->toPlainText())); });
        control = field;
    }
    control->setAccessibleName(caption);
    if (!withVariables) {
        addField(caption, control);
        return;
    }
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(control);
    // The placeholder goes where the caret stands, as if typed there.
    auto *menu = new VariableMenu(
        true,
        [this, name, control](const QString &token) {
            // The two kinds of field report an insertion differently, hence the two branches. Both
            // give the focus back to the field, so that typing can go on after the placeholder.
            if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
                plain->insertPlainText(token); // its change writes the field
                plain->setFocus();
            } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
                // insert() does not emit textEdited, the signal this field is connected to, so the
                // new text has to be stored explicitly.
                line->insert(token);
                line->setFocus();
                set(name, JSONValue::string(line->text()));
            }
        },
        box);
    menu->setGroups(m_vars);
    column->addWidget(menu, 0, Qt::AlignLeft);
    addField(caption, box);
}

// Offers a fixed set of values as label and stored value, either as a drop-down or as a row of
// segments. Choosing in the drop-down rebuilds the fields, choosing a segment does not. A value on
// which other fields depend therefore needs `popup`.
void BlockFields::addChoice(const QString &caption, const char *key, const QList<std::pair<QString, QString>> &options,
                            bool popup, const QString &absent)
{
    const QString name = QString::fromLatin1(key);
    // `absent` is what to mark as chosen while the key is missing. It is shown but not written, so
    // looking at a block does not add the key.
    const QString current = m_block.contains(name) ? str(key) : absent;
    if (popup) {
        auto *picker = new QComboBox(this);
        for (const auto &[label, value] : options)
            picker->addItem(label, value);
        // A stored value that is not among the options gives index -1, which leaves the drop-down
        // without a selection instead of showing a wrong one.
        picker->setCurrentIndex(picker->findData(current));
        picker->setAccessibleName(caption);
        // activated fires when the user picks an entry, not on setCurrentIndex(), so preselecting
        // the entry above writes nothing.
        connect(picker, &QComboBox::activated, this, [this, name, picker](int index) {
            set(name, JSONValue::string(picker->itemData(index).toString()));
            // The choice may decide what else is shown: "discountKind", for instance, changes the
            // caption of the value field in addDiscount().
            rebuildLater();
        });
        addField(caption, picker);
        return;
    }
    auto *segments = new QWidget(this);
    auto *row = new QHBoxLayout(segments);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A button group is exclusive by default, so checking one segment unchecks its neighbour. No
    // rebuild is needed to move the mark.
    auto *group = new QButtonGroup(segments);
    for (const auto &[label, value] : options) {
        auto *segment = new QToolButton(segments);
        segment->setText(label);
        segment->setCheckable(true);
        segment->setChecked(value == current);
        // The init capture copies the string out of the structured binding; the handler runs long
        // after the loop and the caller's option list are gone.
        connect(segment, &QToolButton::clicked, this,
                [this, name, value = value] { set(name, JSONValue::string(value)); });
        group->addButton(segment);
        row->addWidget(segment);
    }
    row->addStretch(1);
    addField(caption, segments);
}

// Works like the segments of addChoice() on the key "align", but gives each button an accessible
// name and the row a tooltip. A block without the key shows "left" as chosen, and nothing is
// stored until a click.
void BlockFields::addAlign()
{
    auto *segments = new QWidget(this);
    segments->setToolTip(QStringLiteral("Linksbündig, zentriert oder rechtsbündig"));
    auto *row = new QHBoxLayout(segments);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *group = new QButtonGroup(segments);
    const QString current = m_block.contains(QStringLiteral("align")) ? str("align") : QStringLiteral("left");
    const std::tuple<const char *, const char *, const char *> options[] = {
        {"left", "Linksbündig", "L"}, {"center", "Zentriert", "M"}, {"right", "Rechtsbündig", "R"}};
    for (const auto &[value, label, shortText] : options) {
        auto *segment = new QToolButton(segments);
        segment->setCheckable(true);
        segment->setText(QString::fromUtf8(label));
        segment->setAccessibleName(QString::fromUtf8(label));
        segment->setChecked(current == QLatin1String(value));
        connect(segment, &QToolButton::clicked, this, [this, stored = QString::fromLatin1(value)] {
            set(QStringLiteral("align"), JSONValue::string(stored));
        });
        group->addButton(segment);
        row->addWidget(segment);
    }
    row->addStretch(1);
    addField(QStringLiteral("Ausrichtung"), segments);
}

void BlockFields::addCheck(const QString &label, const char *key)
{
    auto *box = new QCheckBox(label, this);
    box->setChecked(flag(key));
    // Connected after setChecked(), so the initial state is not written back. The rebuild is
    // needed because a switch can change its surroundings: "asHtml" changes the caption and font
    // of the text field and removes the alignment buttons.
    connect(box, &QCheckBox::toggled, this, [this, name = QString::fromLatin1(key)](bool on) {
        set(name, JSONValue::boolean(on));
        rebuildLater();
    });
    m_layout->addWidget(box);
}

void BlockFields::addHint(const QString &text)
{
    QLabel *hint = UI::captionLabel(text, this);
    hint->setWordWrap(true);
    m_layout->addWidget(hint);
}

void BlockFields::addRating()
{
    auto *picker = new QComboBox(this);
    for (int count = 0; count <= 5; ++count)
        picker->addItem(stars(count), count);
    // A stored rating reads as whole stars (4.5 shows four); none shows five, and a count the picker
    // does not offer selects nothing.
    const std::optional<qint64> rating = KeldoraKit::intValue(m_block, QStringLiteral("rating"));
    // The entries were added from 0 upwards, so the index equals the number of stars: a rating of
    // 3 selects index 3, "★★★☆☆". A stored 7 gives -1 and stays in the block until the user picks
    // an entry.
    picker->setCurrentIndex(!rating ? 5 : *rating >= 0 && *rating <= 5 ? int(*rating) : -1);
    picker->setAccessibleName(QStringLiteral("Sterne"));
    connect(picker, &QComboBox::activated, this, [this, picker](int index) {
        set(QStringLiteral("rating"), JSONValue::number(picker->itemData(index).toInt()));
    });
    addField(QStringLiteral("Sterne"), picker);
}

// The kind uses the drop-down form because its rebuild renews the caption of the value field
// below.
void BlockFields::addDiscount()
{
    addText(QStringLiteral("Beschriftung"), "text", 1, QStringLiteral("z. B. Frühbucher-Rabatt"));
    addText(QStringLiteral("Info-Text (optional)"), "info", 1, QStringLiteral("Kurze Erklärung für den Kunden"));
    addChoice(QStringLiteral("Art"), "discountKind",
              {{QStringLiteral("Prozent (%)"), QStringLiteral("percent")},
               {QStringLiteral("Fixbetrag (€)"), QStringLiteral("fixed")}},
              true);
    auto *value = new QLineEdit(
        m_block.contains(QStringLiteral("discountValue")) ? str("discountValue") : QStringLiteral("0"), this);
    value->setPlaceholderText(QStringLiteral("0"));
    // The parsed number is stored, while the field keeps the text as typed: "12,5" stays visible
    // and 12.5 is written. Text that is not a number yet, such as a lone "-", stores 0 for the
    // moment.
    connect(value, &QLineEdit::textEdited, this, [this](const QString &text) {
        set(QStringLiteral("discountValue"), JSONValue::number(discountNumber(text)));
    });
    // Just "fixed" is captioned as an amount; an absent or different kind counts as a percentage.
    addField(str("discountKind") == u"fixed" ? QStringLiteral("Betrag (€)") : QStringLiteral("Prozent (%)"), value);
    addCheck(QStringLiteral("Vorausgewählt"), "preselected");
}

// The grid and the free text field below it edit the same key, "text", so an emoji outside the
// catalogue can be entered as well.
void BlockFields::addIcons()
{
    auto *grid = new QWidget(this);
    auto *cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setVerticalSpacing(6);
    const QString current = str("text");
    const QStringList &icons = DocBlockCatalog::icons();
    for (qsizetype index = 0; index < icons.size(); ++index) {
        const QString emoji = icons.at(index);
        auto *button = new QPushButton(emoji, grid);
        button->setFlat(true);
        button->setMinimumHeight(32);
        button->setToolTip(QStringLiteral("Icon %1 wählen").arg(emoji));
        // Marks the stored emoji. If the text is not in the catalogue, no button is marked.
        if (emoji == current)
            button->setStyleSheet(
                QStringLiteral("background:%1;border-radius:6px")
                    .arg(UI::Color::withAlpha(UI::Color::keldora(palette()), 0.15).name(QColor::HexArgb)));
        connect(button, &QPushButton::clicked, this, [this, emoji] {
            set(QStringLiteral("text"), JSONValue::string(emoji));
            // Moves the mark to the chosen button and fills the text field below, since both take
            // their state from the block when they are built.
            rebuildLater();
        });
        // Six icons to a row: index 7 lands in row 1, column 1, both counted from zero.
        cells->addWidget(button, int(index / 6), int(index % 6));
    }
    addField(QStringLiteral("Icon"), grid);
    addText(QString(), "text", 1, QStringLiteral("oder eigenes Emoji"));
}

// The key "src" holds either an embedded picture or an address. Upload, drop and the URL field all
// write it, so the last one used replaces the earlier value.
void BlockFields::addImageSource()
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const QString source = str("src");
    // The preview appears only if the source can be read as a data URL. For an ordinary address
    // the field shows no picture.
    if (const std::optional<QImage> picture = UI::FieldImage::fromDataUrl(source)) {
        auto *preview = new QLabel(box);
        preview->setAlignment(Qt::AlignCenter);
        // Fits the picture into 300 by 110 without distortion: 1200 by 800 becomes 165 by 110. A
        // smaller picture is enlarged to the same bounds.
        preview->setPixmap(
            QPixmap::fromImage(*picture).scaled(QSize(300, 110), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        column->addWidget(preview);
    }
    auto *upload =
        new QPushButton(UI::AppSymbol::icon(QStringLiteral("square.and.arrow.up"), 12, {QPalette::ButtonText, this}),
                        source.isEmpty() ? QStringLiteral("Bild hochladen") : QStringLiteral("Bild ersetzen"), box);
    // Shared by the file dialog and the drop target. The rebuild brings the new preview, the
    // button label "Bild ersetzen" and the new content of the URL field.
    const auto adopt = [this](const QString &picture) {
        set(QStringLiteral("src"), JSONValue::string(picture));
        rebuildLater();
    };
    connect(upload, &QPushButton::clicked, this, [this, adopt] {
        // If no picture comes back, the block stays as it is and nothing is written.
        if (const std::optional<QString> picture = UI::FieldImage::pick(this))
            adopt(*picture);
    });
    UI::FileDrop::imageDrop(upload, &UI::FieldImage::jpegDataUrl, adopt);
    column->addWidget(upload);
    addField(QStringLiteral("Bild"), box);
    addText(QStringLiteral("… oder Bild-URL"), "src", 1, QStringLiteral("https://…/foto.jpg"));
}

// One item for each stored entry, none left out, so an index in the result is also the index in
// the stored array. An absent key gives an empty list.
QStringList BlockFields::strings(const char *key) const
{
    QStringList items;
    if (const auto *array = arrayAt(m_block, key)) {
        for (const JSONValue &item : *array)
            items.append(KeldoraKit::stringValue(item));
    }
    return items;
}

// Entries that are not objects are left out. Since addRows() edits this result and writes it back,
// the first change also drops them from the block. Members that the form does not show are kept.
JSONValue::Array BlockFields::rowObjects(const char *key) const
{
    JSONValue::Array rows;
    if (const auto *array = arrayAt(m_block, key)) {
        for (const JSONValue &row : *array) {
            if (row.asObject())
                rows.append(row);
        }
    }
    return rows;
}

// Reduces each entry to the form's columns as strings. Unlike rowObjects() it keeps an entry that
// is not an object, as a row of empty texts, so the row count stays the same. Members outside the
// columns are lost with the next write.
JSONValue::Array BlockFields::figureRows(const RowsForm &form) const
{
    JSONValue::Array rows;
    if (const auto *array = arrayAt(m_block, form.key)) {
        for (const JSONValue &entry : *array) {
            const JSONObject *object = entry.asObject();
            JSONObject row;
            for (const auto &column : form.columns)
                row.insert(QString::fromLatin1(column.first),
                           JSONValue::string(object ? member(*object, column.first) : QString()));
            rows.append(JSONValue::object(std::move(row)));
        }
    }
    return rows;
}

// One line for each entry, with a remove button, and an add button at the end. Typing writes
// without a rebuild; adding and removing rebuild, because they shift the indexes which the
// handlers have captured.
void BlockFields::addStrings(const char *key, const QString &placeholder, const QString &addLabel)
{
    const QString name = QString::fromLatin1(key);
    // Every action reads the list as it is now, so that edits of several rows add up.
    const auto change = [this, name](const std::function<void(QStringList &)> &edit) {
        // The temporary byte array lives until the end of this statement, long enough for
        // strings() to use the pointer.
        QStringList items = strings(name.toLatin1().constData());
        edit(items);
        JSONValue::Array array;
        for (const QString &item : std::as_const(items))
            array.append(JSONValue::string(item));
        set(name, JSONValue::array(std::move(array)));
    };
    const QStringList items = strings(key);
    for (qsizetype index = 0; index < items.size(); ++index) {
        auto *line = new QWidget(this);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        auto *field = new QLineEdit(items.at(index), line);
        field->setPlaceholderText(placeholder);
        field->setAccessibleName(placeholder);
        // `change` is captured as a copy, since the handlers outlive this call.
        connect(field, &QLineEdit::textEdited, this, [index, change](const QString &text) {
            change([&](QStringList &list) {
                // After a removal the old rows exist until the queued rebuild runs, so an index
                // may point past the end: with two entries and the second removed, index 1 is
                // ignored here.
                if (index < list.size())
                    list[index] = text;
            });
        });
        QToolButton *remove = removeButton(line);
        connect(remove, &QToolButton::clicked, this, [this, index, change] {
            change([&](QStringList &list) {
                if (index < list.size())
                    list.removeAt(index);
            });
            rebuildLater();
        });
        row->addWidget(field, 1);
        row->addWidget(remove);
        m_layout->addWidget(line);
    }
    auto *add =
        new QPushButton(UI::AppSymbol::icon(QStringLiteral("plus"), 11, {QPalette::ButtonText, this}), addLabel, this);
    connect(add, &QPushButton::clicked, this, [this, change] {
        // The new entry is an empty text, stored at once; the rebuild then gives it a line of its
        // own.
        change([](QStringList &list) { list.append(QString()); });
        rebuildLater();
    });
    m_layout->addWidget(add, 0, Qt::AlignLeft);
}

// Like addStrings(), but with several fields to a row. Display and edits use the same reader, so
// the row index captured by a handler means the same entry in both.
void BlockFields::addRows(const RowsForm &form)
{
    const QString name = QString::fromLatin1(form.key);
    // `form` is captured as a copy: callers pass a temporary, while the handlers that use this
    // reader run later.
    const auto read = [this, form] { return form.figures ? figureRows(form) : rowObjects(form.key); };
    const auto change = [this, name, read](const std::function<void(JSONValue::Array &)> &edit) {
        JSONValue::Array rows = read();
        edit(rows);
        set(name, JSONValue::array(std::move(rows)));
    };
    const JSONValue::Array rows = read();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // Both readers return objects only, so the pointer can be dereferenced without a check.
        // The same holds inside the edit handler below.
        const JSONObject row = *rows.at(index).asObject();
        auto *line = new QWidget(this);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        for (const auto &[column, placeholder] : form.columns) {
            auto *field = new QLineEdit(member(row, column), line);
            field->setPlaceholderText(placeholder);
            field->setAccessibleName(placeholder);
            connect(field, &QLineEdit::textEdited, this,
                    [index, column = QString::fromLatin1(column), change](const QString &text) {
                        change([&](JSONValue::Array &list) {
                            if (index >= list.size())
                                return;
                            // The row is copied, changed in one member and put back, so its
                            // remaining members survive the edit.
                            JSONObject edited = *list.at(index).asObject();
                            edited.insert(column, JSONValue::string(text));
                            list[index] = JSONValue::object(std::move(edited));
                        });
                    });
            layout->addWidget(field, 1);
        }
        QToolButton *remove = removeButton(line);
        remove->setToolTip(form.removeLabel);
        remove->setAccessibleName(form.removeLabel);
        connect(remove, &QToolButton::clicked, this, [this, index, change] {
            change([&](JSONValue::Array &list) {
                if (index < list.size())
                    list.removeAt(index);
            });
            rebuildLater();
        });
        layout->addWidget(remove);
        m_layout->addWidget(line);
    }
    auto *add = new QPushButton(UI::AppSymbol::icon(QStringLiteral("plus"), 11, {QPalette::ButtonText, this}),
                                form.addLabel, this);
    // A new row starts with the form's preset members: in the price table "Posten" and "0,00 €",
    // with no "desc" until that field is typed in.
    connect(add, &QPushButton::clicked, this, [this, change, fresh = form.fresh] {
        change([&](JSONValue::Array &list) { list.append(JSONValue::object(fresh)); });
        rebuildLater();
    });
    m_layout->addWidget(add, 0, Qt::AlignLeft);
}

// Brings sections and columns into one shape, an array of block arrays, so addChildren() can treat
// them alike. Columns give one list per column; another type gives exactly one list, taken from
// "children". Entries that are not objects are dropped, and so disappear from the block with the
// next change.
JSONValue::Array BlockFields::childLists() const
{
    const bool columns = str("type") == u"columns";
    const JSONValue::Array *array = arrayAt(m_block, columns ? "columns" : "children");
    JSONValue::Array lists;
    // Outside columns the loop runs once over a placeholder value, whose content is not used; the
    // blocks then come from `array`.
    for (const JSONValue &list : columns ? (array ? *array : JSONValue::Array()) : JSONValue::Array{JSONValue()}) {
        // A column that is not an array, or a missing "children", leaves this null and yields an
        // empty list. The list is still appended, so column numbers stay right and a block can be
        // added to it.
        const JSONValue::Array *blocks = columns ? list.asArray() : array;
        JSONValue::Array objects;
        for (const JSONValue &block : blocks ? *blocks : JSONValue::Array()) {
            if (block.asObject())
                objects.append(block);
        }
        lists.append(JSONValue::array(std::move(objects)));
    }
    return lists;
}

// Shows the nested blocks as frames with a toggle, a move-up and a remove button, plus an add menu
// for each list. At most the one child named by m_openChild is unfolded; it alone gets a nested
// editor.
void BlockFields::addChildren()
{
    const bool columns = str("type") == u"columns";
    // Every action reads the lists as they are now and writes them back whole.
    const auto change = [this, columns](qsizetype listIndex, const std::function<void(JSONValue::Array &)> &edit) {
        JSONValue::Array lists = childLists();
        // A list may have vanished between building the widgets and this action, for example after
        // the column count was lowered. The edit is then dropped.
        if (listIndex >= lists.size())
            return;
        JSONValue::Array blocks = *lists.at(listIndex).asArray();
        edit(blocks);
        lists[listIndex] = JSONValue::array(std::move(blocks));
        // Columns are stored as the full array of lists, a section as its single list, which
        // undoes the common shape from childLists().
        if (columns)
            set(QStringLiteral("columns"), JSONValue::array(std::move(lists)));
        else
            set(QStringLiteral("children"), lists.first());
    };
    const JSONValue::Array lists = childLists();
    if (!columns)
        m_layout->addWidget(UI::PageParts::medium(QStringLiteral("Inhalt des Bands"), this));
    for (qsizetype listIndex = 0; listIndex < lists.size(); ++listIndex) {
        const JSONValue::Array children = *lists.at(listIndex).asArray();
        if (columns)
            m_layout->addWidget(UI::captionLabel(QStringLiteral("Spalte %1").arg(listIndex + 1), this));
        for (qsizetype index = 0; index < children.size(); ++index) {
            const JSONObject child = *children.at(index).asObject();
            auto *frame = new QFrame(this);
            frame->setFrameShape(QFrame::StyledPanel);
            auto *column = new QVBoxLayout(frame);
            auto *head = new QHBoxLayout;
            const QString childId = blockId(child);
            // Without the check for an empty id, children that have no id would all count as open
            // while m_openChild is empty.
            const bool open = !childId.isEmpty() && childId == m_openChild;
            auto *toggle = new QToolButton(frame);
            toggle->setText(DocBlockCatalog::label(member(child, "type")));
            toggle->setIcon(
                UI::AppSymbol::icon(DocBlockCatalog::symbol(member(child, "type")), 11, {QPalette::ButtonText, this}));
            toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            toggle->setAutoRaise(true);
            toggle->setToolTip(open ? QStringLiteral("Zuklappen") : QStringLiteral("Aufklappen und bearbeiten"));
            // `open` is the state at the time of building. Clicking an open child clears
            // m_openChild; clicking another replaces it, so the child open before folds up in the
            // same rebuild.
            connect(toggle, &QToolButton::clicked, this, [this, childId, open] {
                m_openChild = open ? QString() : childId;
                rebuildLater();
            });
            head->addWidget(toggle, 1, Qt::AlignLeft);
            auto *up = new QToolButton(frame);
            up->setIcon(UI::AppSymbol::icon(QStringLiteral("chevron.up"), 11, {QPalette::ButtonText, this}));
            up->setToolTip(QStringLiteral("Nach oben"));
            up->setAccessibleName(QStringLiteral("Nach oben"));
            up->setAutoRaise(true);
            up->setEnabled(index > 0);
            // Swaps with the block above in the same list: index 2 in A, B, C gives A, C, B. A
            // block does not move between columns. The unfolded child stays unfolded, because it
            // is known by its id and not by its position.
            connect(up, &QToolButton::clicked, this, [this, listIndex, index, change] {
                change(listIndex, [index](JSONValue::Array &blocks) {
                    if (index > 0 && index < blocks.size())
                        blocks.swapItemsAt(index, index - 1);
                });
                rebuildLater();
            });
            head->addWidget(up);
            QToolButton *remove = removeButton(frame);
            remove->setToolTip(QStringLiteral("Löschen"));
            remove->setAccessibleName(QStringLiteral("Löschen"));
            connect(remove, &QToolButton::clicked, this, [this, listIndex, index, change] {
                change(listIndex, [index](JSONValue::Array &blocks) {
                    if (index < blocks.size())
                        blocks.removeAt(index);
                });
                rebuildLater();
            });
            head->addWidget(remove);
            column->addLayout(head);
            if (open) {
                // The nested editor works on its own copy of the child. Each of its changes
                // replaces the child in this block, and set() passes the whole block on, so an
                // edit travels outwards level by level. This editor is not rebuilt for it; a
                // rebuild would destroy the field being typed in.
                column->addWidget(new BlockFields(
                    child, m_vars,
                    [listIndex, index, change](const Block &changed) {
                        change(listIndex, [&](JSONValue::Array &blocks) {
                            if (index < blocks.size())
                                blocks[index] = JSONValue::object(changed);
                        });
                    },
                    false, frame));
            }
            m_layout->addWidget(frame);
        }
        auto *add = new QPushButton(UI::AppSymbol::icon(QStringLiteral("plus"), 11, {QPalette::ButtonText, this}),
                                    QStringLiteral("Block hinzufügen"), this);
        auto *menu = new UI::Menu(add);
        for (const QString &type : DocBlockCatalog::childTypes()) {
            menu->entry(DocBlockCatalog::label(type), this, [this, listIndex, type, change] {
                const Block fresh = DocBlockCatalog::make(type);
                // The block is made once and used for both steps, so the id remembered here is
                // that of the stored block. After the rebuild the new block is unfolded, ready for
                // editing.
                m_openChild = blockId(fresh);
                change(listIndex, [&fresh](JSONValue::Array &blocks) { blocks.append(JSONValue::object(fresh)); });
                rebuildLater();
            });
        }
        add->setMenu(menu);
        m_layout->addWidget(add, 0, Qt::AlignLeft);
    }
}

// Reads the type and the stored values and fills the empty layout; it runs from the constructor
// and from rebuildLater(). A type without a branch gets no fields of its own, just the layout
// options if they are wanted.
void BlockFields::build()
{
    const QString type = str("type");
    if (type == u"heading" || type == u"subheading") {
        addText(QStringLiteral("Text"), "text", 4);
        addAlign();
    } else if (type == u"text") {
        // As HTML, the field has another caption and a monospaced font, and the alignment buttons
        // are left out. The check box's rebuild switches between the two forms; the text stays the
        // same in both.
        const bool html = flag("asHtml");
        addText(html ? QStringLiteral("HTML-Code") : QStringLiteral("Text"), "text", 12, QString(), true, html);
        addCheck(QStringLiteral("Als HTML bearbeiten"), "asHtml");
        if (!html)
            addAlign();
    } else if (type == u"image") {
        addImageSource();
        addText(QStringLiteral("Bildunterschrift"), "caption", 1);
        addAlign();
    } else if (type == u"imageText") {
        addImageSource();
        addText(QStringLiteral("Text"), "text", 8);
        addChoice(QStringLiteral("Bild-Position"), "imagePosition",
                  {{QStringLiteral("Bild links"), QStringLiteral("left")},
                   {QStringLiteral("Bild rechts"), QStringLiteral("right")}});
    } else if (type == u"button") {
        addText(QStringLiteral("Beschriftung"), "text", 1);
        addText(QStringLiteral("Link (URL)"), "href", 1, QStringLiteral("https://"));
        addAlign();
    } else if (type == u"spacer") {
        addChoice(QStringLiteral("Höhe"), "size",
                  {{QStringLiteral("Klein"), QStringLiteral("sm")},
                   {QStringLiteral("Mittel"), QStringLiteral("md")},
                   {QStringLiteral("Groß"), QStringLiteral("lg")}});
    } else if (type == u"video") {
        addText(QStringLiteral("Video-Link (YouTube oder Vimeo)"), "src", 1, QStringLiteral("https://youtu.be/…"));
        addText(QStringLiteral("Bildunterschrift (optional)"), "caption", 1);
    } else if (type == u"icon") {
        addIcons();
        addAlign();
    } else if (type == u"divider") {
        addHint(QStringLiteral("Trennlinie zwischen Abschnitten."));
    } else if (type == u"signature") {
        addText(QStringLiteral("Beschriftung der Unterschriftszeile"), "label", 1);
    } else if (type == u"callout") {
        addChoice(QStringLiteral("Art"), "calloutKind",
                  {{QStringLiteral("Info"), QStringLiteral("info")},
                   {QStringLiteral("Erfolg"), QStringLiteral("success")},
                   {QStringLiteral("Warnung"), QStringLiteral("warn")},
                   {QStringLiteral("Tipp"), QStringLiteral("tip")}});
        addText(QStringLiteral("Titel"), "text", 1, QStringLiteral("z. B. Gut zu wissen"));
        addText(QStringLiteral("Text"), "info", 6, QString(), true);
    } else if (type == u"quote") {
        addText(QStringLiteral("Zitat"), "text", 5);
        addText(QStringLiteral("Urheber:in (optional)"), "caption", 1, QStringLiteral("z. B. Zufriedene Kundin"));
    } else if (type == u"checklist") {
        addStrings("items", QStringLiteral("Listenpunkt"), QStringLiteral("Punkt"));
    } else if (type == u"gallery") {
        // The editor gets its images when it is created, so the handler stores the new list and
        // then has a fresh editor built from it.
        m_layout->addWidget(new GalleryEditor(
            strings("images"),
            [this](const QStringList &images) {
                JSONValue::Array array;
                for (const QString &image : images)
                    array.append(JSONValue::string(image));
                set(QStringLiteral("images"), JSONValue::array(std::move(array)));
                rebuildLater();
            },
            this));
    } else if (type == u"stats") {
        // `figures` selects figureRows(): the rows are reduced to "value" and "label" as texts.
        // The price table below does not set it and so keeps further members of its rows.
        addRows({.key = "stats",
                 .columns = {{"value", QStringLiteral("Wert")}, {"label", QStringLiteral("Beschriftung")}},
                 .fresh = {{QStringLiteral("value"), JSONValue::string(QString())},
                           {QStringLiteral("label"), JSONValue::string(QString())}},
                 .addLabel = QStringLiteral("Kennzahl"),
                 .removeLabel = QStringLiteral("Kennzahl entfernen"),
                 .figures = true});
    } else if (type == u"badge") {
        addText(QStringLiteral("Text"), "text", 1, QStringLiteral("z. B. Empfohlen"));
        addAlign();
    } else if (type == u"rating") {
        addRating();
        addAlign();
    } else if (type == u"priceTable") {
        addRows({.key = "rows",
                 .columns = {{"label", QStringLiteral("Bezeichnung")},
                             {"amount", QStringLiteral("Preis")},
                             {"desc", QStringLiteral("Beschreibung (optional)")}},
                 .fresh = {{QStringLiteral("label"), JSONValue::string(QStringLiteral("Posten"))},
                           {QStringLiteral("amount"), JSONValue::string(QStringLiteral("0,00 €"))}},
                 .addLabel = QStringLiteral("Zeile"),
                 .removeLabel = QStringLiteral("Zeile löschen")});
        addText(QStringLiteral("Summenzeile"), "totalLabel", 1, QStringLiteral("Gesamt"));
        addText(QStringLiteral("Betrag"), "total", 1, QStringLiteral("0,00 €"));
    } else if (type == u"discount") {
        addDiscount();
    } else if (type == u"section") {
        addSectionBackground();
        // A section without "padY" shows "L" as chosen, whereas the layout options show "Kein" for
        // the same missing key.
        addChoice(QStringLiteral("Innenabstand"), "padY",
                  {{QStringLiteral("Kein"), QStringLiteral("none")},
                   {QStringLiteral("S"), QStringLiteral("sm")},
                   {QStringLiteral("M"), QStringLiteral("md")},
                   {QStringLiteral("L"), QStringLiteral("lg")}},
                  false, QStringLiteral("lg"));
        addChildren();
    } else if (type == u"columns") {
        auto *counts = new QWidget(this);
        counts->setToolTip(QStringLiteral("Spaltenanzahl"));
        auto *row = new QHBoxLayout(counts);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        const JSONValue::Array current =
            arrayAt(m_block, "columns") ? *arrayAt(m_block, "columns") : JSONValue::Array();
        for (int count = 1; count <= 4; ++count) {
            auto *segment = new QToolButton(counts);
            segment->setText(QString::number(count));
            segment->setCheckable(true);
            // A block without columns shows 1 as chosen, though nothing is stored yet. With more
            // than four columns no button is marked.
            segment->setChecked(std::max<qsizetype>(1, current.size()) == count);
            // The columns are read again on the click, not taken from the build, so edits made
            // inside them since then are kept. The rebuild then moves the mark and shows the new
            // set of columns.
            connect(segment, &QToolButton::clicked, this, [this, count] {
                const JSONValue::Array columns =
                    arrayAt(m_block, "columns") ? *arrayAt(m_block, "columns") : JSONValue::Array();
                set(QStringLiteral("columns"), JSONValue::array(withColumnCount(columns, count)));
                rebuildLater();
            });
            row->addWidget(segment);
        }
        row->addStretch(1);
        addField(QStringLiteral("Spaltenanzahl"), counts);
        addChildren();
    } else if (type == u"html") {
        // The last two arguments turn the variable menu off and the monospaced font on.
        addText(QStringLiteral("HTML-Code"), "text", 16, QStringLiteral("<p>Dein <strong>HTML</strong> …</p>"), false,
                true);
        addHint(QStringLiteral(
            "Erlaubt sind gängige Tags. Skripte und unsichere Attribute werden beim Speichern entfernt."));
    }
    // A section already has its own "padY" choice above; the shared options would offer the same
    // key a second time with a different default.
    if (m_withLayout && type != u"section")
        addLayoutOptions();
}

// Options that are the same for the block types. Both segment rows show "none" while their key is
// absent, without storing it.
void BlockFields::addLayoutOptions()
{
    m_layout->addWidget(UI::divider(this));
    m_layout->addWidget(groupCaption(QStringLiteral("LAYOUT"), this));
    addChoice(QStringLiteral("Einblenden"), "anim",
              {{QStringLiteral("Keine"), QStringLiteral("none")},
               {QStringLiteral("Einblenden"), QStringLiteral("fade")},
               {QStringLiteral("Von unten"), QStringLiteral("up")},
               {QStringLiteral("Zoom"), QStringLiteral("zoom")}},
              false, QStringLiteral("none"));
    addChoice(QStringLiteral("Innenabstand (oben/unten)"), "padY",
              {{QStringLiteral("Kein"), QStringLiteral("none")},
               {QStringLiteral("S"), QStringLiteral("sm")},
               {QStringLiteral("M"), QStringLiteral("md")},
               {QStringLiteral("L"), QStringLiteral("lg")}},
              false, QStringLiteral("none"));
    // "wie Desktop" has the empty string as its value, which set() turns into removing the key.
    // The same goes for "mobileSize" below.
    addChoice(QStringLiteral("Mobil: Ausrichtung"), "mobileAlign",
              {{QStringLiteral("wie Desktop"), QString()},
               {QStringLiteral("links"), QStringLiteral("left")},
               {QStringLiteral("zentriert"), QStringLiteral("center")},
               {QStringLiteral("rechts"), QStringLiteral("right")}},
              true);
    addChoice(QStringLiteral("Mobil: Schrift"), "mobileSize",
              {{QStringLiteral("wie Desktop"), QString()},
               {QStringLiteral("kleiner"), QStringLiteral("small")},
               {QStringLiteral("größer"), QStringLiteral("large")}},
              true);
    addHideSwitch(QStringLiteral("Auf dem Handy ausblenden"), QStringLiteral("mobile"));
    addHideSwitch(QStringLiteral("Auf dem Desktop ausblenden"), QStringLiteral("desktop"));
}

// Both switches edit the one list "hideOn", each adding or removing its own device, so a block can
// be hidden on the phone, on the desktop or on both.
void BlockFields::addHideSwitch(const QString &label, const QString &device)
{
    QStringList hidden;
    if (const auto *array = arrayAt(m_block, "hideOn")) {
        for (const JSONValue &entry : *array)
            hidden.append(KeldoraKit::stringValue(entry));
    }
    auto *box = new QCheckBox(label, this);
    box->setChecked(hidden.contains(device));
    connect(box, &QCheckBox::toggled, this, [this, device](bool on) {
        QStringList current;
        // The list is read again here because the other switch may have changed it since the
        // build. With ["mobile"] stored by then, switching "desktop" on gives ["mobile",
        // "desktop"]; the list captured at the build could lose "mobile".
        if (const auto *array = arrayAt(m_block, "hideOn")) {
            for (const JSONValue &entry : *array)
                current.append(KeldoraKit::stringValue(entry));
        }
        const QStringList next = hiddenOn(current, device, on);
        if (next.isEmpty()) {
            // When no device is left, the key is removed instead of storing an empty array. That
            // bypasses set(), so the callback has to be called here.
            m_block.remove(QStringLiteral("hideOn"));
            if (m_write)
                m_write(m_block);
            return;
        }
        JSONValue::Array array;
        for (const QString &entry : next)
            array.append(JSONValue::string(entry));
        set(QStringLiteral("hideOn"), JSONValue::array(std::move(array)));
    });
    m_layout->addWidget(box);
}

// Queued because the callers are signal handlers of the very widgets that are replaced: removing
// them at once would destroy the sender while its handler is still running. Callers change the
// block first and call this afterwards. With `this` as context, the call is dropped if the editor
// is destroyed before it runs.
void BlockFields::rebuildLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // takeAt() hands over the layout item, which does not own its widget, so the two are
            // released separately. Only widgets are added to m_layout directly, so there are no
            // nested layouts to empty here.
            while (QLayoutItem *item = m_layout->takeAt(0)) {
                if (QWidget *widget = item->widget())
                    widget->deleteLater();
                delete item;
            }
            // The new widgets come from m_block and m_openChild as they are now. Focus, caret and
            // selection of the old fields are lost, which is why typing does not lead here.
            build();
        },
        Qt::QueuedConnection);
}

} // namespace Keldora::Templates
