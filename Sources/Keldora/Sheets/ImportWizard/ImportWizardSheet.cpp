/*
 * Shows the import wizard as a dialog over one ImportWizardModel. The constructor builds the fixed
 * parts once; from then on user input goes to the model's setters, load() or run(), and the
 * model's signals come back as queued calls of showState(), which reads the state anew.
 * showState() ends with showMapping() and showPreview(): the first keeps its pickers while headers
 * and targets are unchanged, the second rebuilds its grid each time.
 */
#include "ImportWizardSheet.h"

#include "Sheets/ImportWizard/ImportWizardModel.h"
#include "Sheets/SheetForm.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/FileDrop.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/WaitingFileDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace Keldora {

namespace {

using KeldoraKit::ImportTable;
using Tone = ImportWizardModel::Status::Tone;

const QColor successColor(0x34, 0xC7, 0x59);
const QColor failureColor(0xFF, 0x3B, 0x30);

// The entity is the string the model compares and sends, so it has to stay spelled as it is there;
// the title is what the user reads.
struct EntityChoice {
    const char16_t *entity;
    const char *title;
    const char16_t *symbol;
};
constexpr EntityChoice entityChoices[] = {
    {u"contact", "Kontakte", u"person.2"},
    {u"project", "Projekte", u"doc.badge.arrow.up"},
    {u"service", "Leistungen", u"tag"},
};

// "Pflicht" filled, "eigenes Feld" outlined: a small text in a rounded frame.
QLabel *badge(const QString &text, bool filled, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    const QColor secondary = parent->palette().color(QPalette::PlaceholderText);
    // The inner arg() fills its own %1 first, and the finished piece then goes in as %2 of the
    // frame. HexArgb puts the alpha first (#AARRGGBB), which Qt style sheets accept.
    label->setStyleSheet(
        QStringLiteral(
            "QLabel { font-size: 10px; font-weight: 500; color: %1; padding: 1px 5px; border-radius: 4px; %2 }")
            .arg(
                secondary.name(),
                filled
                    ? QStringLiteral("background: %1;").arg(UI::Color::withAlpha(secondary, 0.15).name(QColor::HexArgb))
                    : QStringLiteral("border: 1px solid %1;")
                          .arg(UI::Color::withAlpha(secondary, 0.4).name(QColor::HexArgb))));
    return label;
}

// A mapping row's label: the target's label with its badges, and its hint below.
QWidget *targetLabel(const ImportTable::Target &target, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(UI::plainLabel(target.label, box));
    if (target.required)
        title->addWidget(badge(QStringLiteral("Pflicht"), true, box));
    if (target.custom)
        title->addWidget(badge(QStringLiteral("eigenes Feld"), false, box));
    title->addStretch(1);
    lines->addLayout(title);
    if (target.hint)
        lines->addWidget(UI::captionLabel(*target.hint, box));
    return box;
}

} // namespace

ImportWizardSheet::ImportWizardSheet(SessionContext &model, const QString &entity, QWidget *parent)
    : QDialog(parent)
    , m_wizard(new ImportWizardModel(model, entity, this))
{
    setWindowTitle(QStringLiteral("Daten importieren"));
    setMinimumSize(640, 560);
    resize(700, 680);

    // Has no parent yet; the scroll area takes it over in setWidget() below.
    auto *content = new QWidget;
    m_sections = new QVBoxLayout(content);
    m_sections->setContentsMargins(20, 20, 20, 20);
    m_sections->setSpacing(16);
    m_sections->addWidget(buildEntitySection());
    m_mappingBox = new QGroupBox(QStringLiteral("Spalten zuordnen"), content);
    auto *mappingLayout = new QVBoxLayout(m_mappingBox);
    auto *mappingFooter = UI::captionLabel(
        QStringLiteral("Ordne die Spalten deiner Datei den keldora-Feldern zu. Pflichtfelder sind markiert."),
        m_mappingBox);
    mappingFooter->setWordWrap(true);
    mappingLayout->addWidget(mappingFooter);
    m_sections->addWidget(m_mappingBox);
    m_previewBox = new QGroupBox(content);
    // showPreview() casts this layout back to QVBoxLayout, so it has to exist and keep its type.
    // The same holds for the mapping box and showMapping().
    new QVBoxLayout(m_previewBox);
    m_sections->addWidget(m_previewBox);
    m_sections->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);
    layout->addWidget(UI::divider(this));
    layout->addWidget(buildFooter());

    // The columns' pickers are rebuilt after the signal that changed them has returned.
    connect(m_wizard, &ImportWizardModel::changed, this, &ImportWizardSheet::showState, Qt::QueuedConnection);
    // read() sends readingChanged() before it stores a new table; being queued, the call runs
    // after read() has gone on to its end and finds the table in place.
    connect(m_wizard, &ImportWizardModel::readingChanged, this, &ImportWizardSheet::showState, Qt::QueuedConnection);
    showState();
    // Comes last, so that the signals are connected when the fields arrive. Until then the dialog
    // works with the targets it has.
    m_wizard->loadCustomFields();
}

QWidget *ImportWizardSheet::buildEntitySection()
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *picker = new QHBoxLayout;
    picker->setSpacing(0);
    picker->addWidget(new QLabel(QStringLiteral("Importieren"), section));
    picker->addSpacing(12);
    m_entities = new QButtonGroup(section);
    const UI::SymbolInk symbolColor(QPalette::Text, this);
    for (const EntityChoice &choice : entityChoices) {
        auto *button = new QToolButton(section);
        const QString entity = QString::fromUtf16(choice.entity);
        button->setText(QString::fromUtf8(choice.title));
        button->setIcon(UI::AppSymbol::icon(QString::fromUtf16(choice.symbol), 13, symbolColor));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCheckable(true);
        button->setChecked(entity == m_wizard->entity());
        button->setProperty("entity", entity);
        m_entities->addButton(button);
        picker->addWidget(button);
        // clicked() is not sent by setChecked(), so showState() can set the check mark without
        // calling back into the model.
        connect(button, &QToolButton::clicked, this, [this, entity] { m_wizard->setEntity(entity); });
    }
    picker->addStretch(1);
    layout->addLayout(picker);

    auto *zone = new QPushButton(section);
    zone->setObjectName(QStringLiteral("dropZone"));
    // Enter is meant for the import button; in a QDialog a push button would otherwise become the
    // default while it has the focus.
    zone->setAutoDefault(false);
    zone->setAccessibleName(QStringLiteral("CSV- oder Excel-Datei auswählen"));
    zone->setCursor(Qt::PointingHandCursor);
    zone->setStyleSheet(
        QStringLiteral("QPushButton#dropZone { border: 1px dashed %1; border-radius: 10px; background: transparent; }")
            .arg(UI::Color::withAlpha(palette().color(QPalette::PlaceholderText), 0.5).name(QColor::HexArgb)));
    auto *stack = new QVBoxLayout(zone);
    stack->setContentsMargins(12, 22, 12, 22);
    stack->setSpacing(6);
    auto *symbol = new QLabel(zone);
    symbol->setPixmap(UI::AppSymbol::pixmap(QStringLiteral("square.and.arrow.down"), 22,
                                            palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    auto *headline = new QLabel(QStringLiteral("CSV- oder Excel-Datei auswählen"), zone);
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    headline->setAlignment(Qt::AlignCenter);
    m_fileLine = UI::captionLabel(QString(), zone);
    m_fileLine->setAlignment(Qt::AlignCenter);
    m_fileLine->setWordWrap(true);
    for (QLabel *label : {symbol, headline, m_fileLine}) {
        // Lets the mouse act on the button beneath, also where a label covers it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        stack->addWidget(label);
    }
    // QPushButton sizes itself by its own text and icon, which are missing here, and not by a
    // layout inside it; without this minimum the labels would be squeezed.
    zone->setMinimumHeight(stack->sizeHint().height());
    connect(zone, &QPushButton::clicked, this, &ImportWizardSheet::pickFile);
    new UI::FileDrop(zone, QStringLiteral("Datei loslassen"), {}, [this](const QList<QUrl> &files) {
        if (!files.isEmpty())
            m_wizard->load(files.first().toLocalFile());
    });
    layout->addWidget(zone);

    auto *footer = UI::captionLabel(QStringLiteral("Automatisierungen werden beim Import nicht ausgelöst."), section);
    layout->addWidget(footer);
    return section;
}

QWidget *ImportWizardSheet::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    m_statusSymbol = new QLabel(footer);
    m_status = new QLabel(footer);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    row->addWidget(m_statusSymbol);
    row->addWidget(m_status, 1);
    m_progress = new QProgressBar(footer);
    // A range of 0 to 0 turns the bar into a busy indicator, as neither the reading nor the import
    // gives a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(60);
    row->addWidget(m_progress);
    m_close = new QPushButton(footer);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_close);
    m_import = new QPushButton(footer);
    m_import->setDefault(true);
    // run() tests canImport() itself, so a second click that comes before the queued refresh has
    // disabled the button does nothing.
    connect(m_import, &QPushButton::clicked, m_wizard, &ImportWizardModel::run);
    row->addWidget(m_import);
    return footer;
}

void ImportWizardSheet::reject()
{
    // Escape, the window's close button and the footer's button all arrive here, as reject() is
    // virtual. After an import of the current mapping the test is false and the dialog closes
    // unasked.
    if (m_wizard->holdsUnimportedChoices()
        && !UI::Alerts::confirmDiscard(QStringLiteral("Die Zuordnung der Spalten ist noch nicht importiert.")))
        return;
    QDialog::reject();
}

void ImportWizardSheet::pickFile()
{
    // "Alle Dateien" lets an .xls through the filter; load() then refuses it and gives the reason.
    const QString path = UI::chosenFileToOpen(this, QStringLiteral("Datei zum Importieren wählen"),
                                              QStringLiteral("Tabellen (*.csv *.tsv *.txt *.xlsx);;Alle Dateien (*)"));
    if (!path.isEmpty())
        m_wizard->load(path);
}

void ImportWizardSheet::showState()
{
    const ImportWizardModel &wizard = *m_wizard;
    // The group is exclusive by default, and there setChecked(false) has no effect on the checked
    // button. It goes off when the right one is checked, so the order of the buttons does not
    // matter.
    for (QAbstractButton *button : m_entities->buttons())
        button->setChecked(button->property("entity").toString() == wizard.entity());
    m_fileLine->setText(wizard.fileLine());

    const ImportWizardModel::Status status = wizard.status();
    m_status->setText(status.text);
    m_statusSymbol->setVisible(status.tone != Tone::none);
    // Without a tone the symbol is hidden and the text is empty, so colours left from the last
    // status do not show.
    if (status.tone != Tone::none) {
        const bool success = status.tone == Tone::success;
        const QColor color = success ? successColor : failureColor;
        m_statusSymbol->setPixmap(UI::AppSymbol::pixmap(success ? QStringLiteral("checkmark.circle.fill")
                                                                : QStringLiteral("exclamationmark.triangle"),
                                                        13, color, devicePixelRatioF()));
        UI::PageParts::tint(m_status, color);
    }
    m_progress->setVisible(wizard.running() || wizard.reading());
    m_close->setText(wizard.closeTitle());
    m_import->setText(wizard.importTitle());
    m_import->setEnabled(wizard.canImport());

    showMapping();
    showPreview();
}

void ImportWizardSheet::showMapping()
{
    const auto &table = m_wizard->table();
    const bool visible = table && !table->headers.isEmpty();
    m_mappingBox->setVisible(visible);
    // The same targets over the same columns keep their pickers (and the focus); only the choices follow.
    QStringList shape;
    // The headers, then key and label of each target: other columns, another entity and a new or
    // renamed custom field each give a different list and so new pickers.
    if (visible) {
        shape = table->headers;
        for (const ImportTable::Target &target : m_wizard->targets())
            shape.append(target.key + u'\n' + target.label);
    }
    if (m_mappingRows && shape == m_mappingShape) {
        // setCurrentIndex() does not send activated(), so this does not come back to setColumn().
        // Data that is not found gives -1, which max() turns into the first entry.
        for (QComboBox *picker : m_mappingRows->findChildren<QComboBox *>())
            picker->setCurrentIndex(
                std::max(0, picker->findData(m_wizard->column(picker->property("target").toString()))));
        return;
    }
    m_mappingShape = shape;
    QVBoxLayout *rows = UI::freshRows(m_mappingRows, m_mappingBox, 0);
    // Position 0 puts the rows above the caption that the constructor placed in the box.
    static_cast<QVBoxLayout *>(m_mappingBox->layout())->insertWidget(0, m_mappingRows);
    if (!visible)
        return;
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->addLayout(form);
    for (const ImportTable::Target &target : m_wizard->targets()) {
        auto *picker = new QComboBox(m_mappingRows);
        picker->setAccessibleName(target.label);
        picker->setProperty("target", target.key);
        // Comes first, so index 0 stands for -1 and column 2 sits at index 3.
        picker->addItem(QStringLiteral("— nicht importieren —"), ImportWizardModel::notImported);
        // The data is the position as qint64, the type that column() returns and findData() is
        // given.
        for (qsizetype position = 0; position < table->headers.size(); ++position)
            picker->addItem(m_wizard->columnTitle(position), qint64(position));
        picker->setCurrentIndex(std::max(0, picker->findData(m_wizard->column(target.key))));
        // activated() reports the user's own picks, even of the entry already shown, so a
        // confirmed proposal counts as a choice too. The key is copied because target ends with
        // the loop. The refresh that follows is queued and finds the same shape, so the picker
        // survives its own signal.
        connect(picker, &QComboBox::activated, this,
                [this, picker, key = target.key] { m_wizard->setColumn(key, picker->currentData().toLongLong()); });
        form->addRow(targetLabel(target, m_mappingRows), picker);
    }
}

void ImportWizardSheet::showPreview()
{
    const auto &table = m_wizard->table();
    const QList<ImportTable::Target> shown = m_wizard->mapped();
    const bool visible = table && !table->headers.isEmpty() && !table->rows.isEmpty() && !shown.isEmpty();
    m_previewBox->setVisible(visible);
    // Unlike the pickers, the grid takes no input whose focus could be lost, so it is built anew
    // on each call.
    QVBoxLayout *rows = UI::freshRows(m_previewGrid, m_previewBox, 0);
    static_cast<QVBoxLayout *>(m_previewBox->layout())->addWidget(m_previewGrid);
    if (!visible)
        return;
    const QList<QList<QString>> preview = m_wizard->preview();
    m_previewBox->setTitle(m_wizard->previewTitle());

    auto *scroll = new QScrollArea(m_previewGrid);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Shown at all times, so that the height fixed below, which includes the bar, fits however
    // wide the columns are.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *grid = new QWidget;
    auto *cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 4, 0, 4);
    cells->setHorizontalSpacing(14);
    cells->setVerticalSpacing(6);
    for (qsizetype column = 0; column < shown.size(); ++column) {
        QLabel *title = UI::captionLabel(shown[column].label, grid);
        QFont semibold = title->font();
        semibold.setWeight(QFont::DemiBold);
        title->setFont(semibold);
        cells->addWidget(title, 0, int(column));
    }
    // Row 0 holds the titles and row 1 this line, so preview row 0 goes to grid row 2.
    cells->addWidget(UI::divider(grid), 1, 0, 1, int(std::max<qsizetype>(shown.size(), 1)));
    for (qsizetype row = 0; row < preview.size(); ++row) {
        for (qsizetype column = 0; column < preview[row].size(); ++column) {
            const QString &text = preview[row][column];
            // Made empty first, because the text is cut to 180 pixels with the caption's own font
            // metrics; the tooltip carries the full text.
            QLabel *cell = UI::captionLabel(QString(), grid);
            cell->setMaximumWidth(180);
            cell->setText(cell->fontMetrics().elidedText(text, Qt::ElideRight, 180));
            cell->setToolTip(UI::plainToolTip(text));
            cells->addWidget(cell, int(row) + 2, int(column), Qt::AlignLeft);
        }
    }
    // An empty column after the last takes the spare width, so a few mapped columns stay together
    // at the left.
    cells->setColumnStretch(int(shown.size()), 1);
    scroll->setWidget(grid);
    // With the vertical bar off, the area has to be as high as the whole grid plus the horizontal
    // bar. The cells must be in place by now for sizeHint() to count them.
    scroll->setFixedHeight(grid->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 4);
    rows->addWidget(scroll);
}

QDialog *openImportWizard(SessionContext &model, const QString &entity, QWidget *parent)
{
    return presentSheet(new ImportWizardSheet(model, entity, parent));
}

} // namespace Keldora
