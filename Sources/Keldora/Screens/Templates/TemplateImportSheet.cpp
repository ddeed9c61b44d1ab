/*
 * Guides the import of foreign HTML through three steps: pick the source, paste the HTML beside a
 * live preview, then enter name, key, subject and kind. The number of the current step is the
 * central state; next() and back() change it and showStep() derives the visible page and the
 * footer buttons from it. Edits also call showStep(), so the forward button opens as soon as the
 * step's input is there. On the last step that button calls import(), which hands the values to a
 * free coroutine that can outlive the sheet. Success closes the sheet, and a failure is shown on
 * the last page.
 */
#include "TemplateImportSheet.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/Templates/DocBlockCatalog.h"
#include "Screens/Templates/FieldRows.h"
#include "Screens/Templates/TemplateCalls.h"
#include "Screens/Templates/TemplateDraft.h"
#include "Screens/Templates/TemplateText.h"
#include "Sheets/SheetForm.h"
#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/SmallViews.h"
#include "UI/MailView.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"

#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Mail/MailHTML.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace Keldora::Templates {

namespace {

// Plain pointers to string literals, so the table can be constexpr. The id becomes the card's
// "source" property, which source() and setSource() work with.
struct Source {
    const char *id;
    const char *label;
    const char *instructions;
};

// The cards appear in this order, and the first entry is the one chosen at the start.
constexpr Source sources[] = {
    {"canva", "Canva", "Design → Teilen → Als HTML-Code herunterladen"},
    {"flodesk", "Flodesk", "E-Mail-Editor → ··· → HTML bearbeiten → Kopieren"},
    {"mailchimp", "Mailchimp", "Kampagne → Bearbeiten → Quellcode anzeigen"},
    {"other", "Anderes HTML", "Beliebiges HTML (Preisliste, Vertrag, E-Mail)"},
};

// Sends the import; not tied to the sheet, so a success still reloads the screens of templates (before
// the sheet hears of it) after it closed.
QCoro::Task<> sendImport(QPointer<SessionContext> model, TemplateServer server, KeldoraAPI::JSONValue body,
                         QPointer<TemplateImportSheet> sheet, std::unique_ptr<UI::RunningWrite> claim,
                         std::function<void(std::optional<QString>)> finished)
{
    // Stays empty on success; the callback tells the two outcomes apart by this alone.
    std::optional<QString> error;
    {
        // The inner block ends the hold before the callback runs. Moving the callback inside would
        // change the order in which the other screens and the sheet learn of the import.
        const UI::ScreenContext::ChangeHold hold(model);
        try {
            co_await sendTemplateWrite(server, QStringLiteral("templates.import"), std::move(body));
        } catch (...) {
            // The failure is turned into text here, so no exception leaves the coroutine, whose
            // task nobody awaits.
            error = KeldoraKit::errorMessage(std::current_exception());
        }
    }
    // Released before the callback, because on failure the callback runs showStep(), which asks
    // saving(). With the claim still held, the button would stay disabled on "Importieren …".
    claim.reset();
    // The sheet may have been closed and destroyed during the request; the guarded pointer is null
    // then and the result has no one to go to.
    if (sheet)
        finished(error);
}

} // namespace

TemplateImportSheet::TemplateImportSheet(SessionContext &model, QWidget *parent)
    : QDialog(parent)
    , m_model(&model)
{
    setWindowTitle(QStringLiteral("Vorlage importieren"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(14);
    auto *title = new QLabel(QStringLiteral("Vorlage importieren"), this);
    QFont headline = title->font();
    headline.setPointSizeF(headline.pointSizeF() * 1.3);
    headline.setWeight(QFont::DemiBold);
    title->setFont(headline);
    layout->addWidget(title);

    m_steps = new QStackedWidget(this);
    // The pages must be added in this order, since showStep() uses m_step directly as the index: 0
    // sources, 1 HTML, 2 details.
    m_steps->addWidget(buildSources());
    m_steps->addWidget(buildHtml());
    m_steps->addWidget(buildDetails());
    layout->addWidget(m_steps, 1);

    auto *footer = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    // Push buttons in a dialog are auto-default, so Return in one of the line edits could press
    // this one and close the sheet.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    footer->addWidget(cancel);
    footer->addStretch(1);
    m_back = new QPushButton(QStringLiteral("Zurück"), this);
    m_back->setAutoDefault(false);
    connect(m_back, &QPushButton::clicked, this, &TemplateImportSheet::back);
    footer->addWidget(m_back);
    m_forward = new QPushButton(QStringLiteral("Weiter"), this);
    m_forward->setAutoDefault(false);
    makeProminent(m_forward);
    // One button serves all steps; the step at the time of the click decides whether it advances
    // or sends.
    connect(m_forward, &QPushButton::clicked, this, [this] { m_step == 2 ? import() : next(); });
    footer->addWidget(m_forward);
    layout->addLayout(footer);
    resize(900, 640);
    // Comes last because it reads the text fields of the pages and both footer buttons.
    showStep();
}

// "Abbrechen", Escape and the window's close button all arrive here. Only pasted HTML that is more
// than white space triggers the question. A finished import closes through accept() and so is not
// asked about.
void TemplateImportSheet::reject()
{
    if (!m_raw->toPlainText().trimmed().isEmpty()
        && !UI::Alerts::confirmDiscard(QStringLiteral("Das eingefügte HTML ist noch nicht importiert.")))
        return;
    QDialog::reject();
}

QWidget *TemplateImportSheet::buildSources()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(UI::captionLabel(QStringLiteral("Woher kommt deine Vorlage?"), page));
    m_sources = new QButtonGroup(page);
    const QColor brand = UI::Color::keldora(palette());
    for (const Source &source : sources) {
        auto *card = new QPushButton(page);
        card->setCheckable(true);
        card->setProperty("source", QString::fromLatin1(source.id));
        card->setToolTip(QString::fromUtf8(source.instructions));
        card->setAccessibleName(QString::fromUtf8(source.label));
        // HexArgb writes the alpha channel into the colour; the plain name() would drop it and
        // fill the chosen card with the full brand colour.
        card->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid palette(mid);border-radius:10px;background:transparent}"
                           "QPushButton:checked{background:%1}")
                .arg(UI::Color::withAlpha(brand, 0.08).name(QColor::HexArgb)));
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(10, 10, 10, 10);
        auto *mark = new QLabel(card);
        mark->setStyleSheet(QStringLiteral("color:%1;font-size:16px").arg(brand.name()));
        row->addWidget(mark);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto *label = new QLabel(QString::fromUtf8(source.label), card);
        QFont medium = label->font();
        medium.setWeight(QFont::Medium);
        label->setFont(medium);
        texts->addWidget(label);
        texts->addWidget(UI::captionLabel(QString::fromUtf8(source.instructions), card));
        row->addLayout(texts, 1);
        // Without this the labels would swallow clicks meant for the card.
        for (QWidget *child : card->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        const auto showMark = [mark](bool chosen) {
            mark->setText(chosen ? QStringLiteral("◉") : QStringLiteral("○"));
        };
        // toggled fires only on a change, so the open circle has to be set once by hand.
        showMark(false);
        connect(card, &QPushButton::toggled, mark, showMark);
        // A button's size hint leaves out the layout inside it, so the height the two text lines
        // need is passed on explicitly.
        card->setMinimumHeight(row->totalSizeHint().height());
        m_sources->addButton(card);
        column->addWidget(card);
    }
    // Done after the loop, when the handlers are connected, so the first card's mark fills in too.
    // From here on the exclusive group always has a checked card, which source() relies on.
    m_sources->buttons().constFirst()->setChecked(true);
    column->addStretch(1);
    return page;
}

QWidget *TemplateImportSheet::buildHtml()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("HTML-Code einfügen"), page);
    QFont medium = caption->font();
    medium.setWeight(QFont::Medium);
    caption->setFont(medium);
    header->addWidget(caption);
    header->addStretch(1);
    auto *paste =
        new QPushButton(UI::AppSymbol::icon(QStringLiteral("doc.on.clipboard"), 12, {QPalette::ButtonText, this}),
                        QStringLiteral("Aus Zwischenablage"), page);
    paste->setAutoDefault(false);
    paste->setToolTip(QStringLiteral("HTML aus der Zwischenablage einfügen"));
    connect(paste, &QPushButton::clicked, this, &TemplateImportSheet::pasteFromClipboard);
    header->addWidget(paste);
    auto *width = new QButtonGroup(page);
    for (const auto &[symbol, label] : {std::pair("desktopcomputer", "Desktop"), std::pair("iphone", "Mobil")}) {
        auto *segment = new QToolButton(page);
        segment->setCheckable(true);
        segment->setIcon(UI::AppSymbol::icon(QString::fromLatin1(symbol), 12, {QPalette::ButtonText, this}));
        segment->setAccessibleName(QString::fromLatin1(label));
        segment->setToolTip(QStringLiteral("Vorschau für Desktop oder Mobil"));
        // The group is still empty for the first segment, so "Desktop" starts checked. The next
        // line takes its id from the same count before adding: 0 for "Desktop", 1 for "Mobil",
        // which is what the idClicked handler tests for.
        segment->setChecked(width->buttons().isEmpty());
        width->addButton(segment, int(width->buttons().size()));
        header->addWidget(segment);
    }
    connect(width, &QButtonGroup::idClicked, this, [this](int id) { setMobile(id == 1); });
    column->addLayout(header);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    m_raw = new QPlainTextEdit(page);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(mono.pointSizeF() * 0.9);
    m_raw->setFont(mono);
    m_raw->setMinimumHeight(320);
    m_raw->setAccessibleName(QStringLiteral("HTML-Code"));
    // Runs on each edit, typed or pasted: it renders the body again and lets showStep() enable or
    // disable "Weiter". m_preview is created only below, which works because the handler first
    // runs after the page is complete.
    connect(m_raw, &QPlainTextEdit::textChanged, this, [this] {
        m_preview->setMailHtml(extractBody(m_raw->toPlainText()));
        showStep();
    });
    row->addWidget(m_raw, 1);
    m_preview = new UI::MailView(&KeldoraKit::MailHTML::document, page);
    m_preview->setAllowRemoteImages(true);
    m_preview->setLinkOpener([](const QUrl &) {}); // links never open from a preview of outside HTML
    m_preview->setMinimumHeight(320);
    row->addWidget(m_preview, 1);
    column->addLayout(row, 1);
    return page;
}

QWidget *TemplateImportSheet::buildDetails()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_name = new QLineEdit(page);
    // textEdited reports typing only. The setText() calls in next() therefore do not come through
    // here, and setting the key here does not fire the key's own handler, hence the direct call of
    // showStep().
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &name) {
        m_key->setText(followingKey(m_key->text(), name));
        showStep();
    });
    m_key = new QLineEdit(page);
    connect(m_key, &QLineEdit::textEdited, this, &TemplateImportSheet::showStep);
    m_subject = new QLineEdit(page);
    auto *kinds = new QWidget(page);
    auto *kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(0, 0, 0, 0);
    m_kinds = new QButtonGroup(kinds);
    for (const auto &[label, value] : {std::pair("E-Mail", "email"), std::pair("Dokument (Vertrag)", "dokument")}) {
        auto *segment = new QPushButton(QString::fromUtf8(label), kinds);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        // The property holds the value that ends up in m_kind, kept apart from the label the user
        // reads.
        segment->setProperty("kind", QString::fromLatin1(value));
        segment->setChecked(m_kind == QLatin1String(value));
        m_kinds->addButton(segment);
        kindRow->addWidget(segment);
    }
    kindRow->addStretch(1);
    connect(m_kinds, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *segment) { setKind(segment->property("kind").toString()); });
    column->addWidget(UI::PageParts::labelled(QStringLiteral("Name"), m_name, page));
    column->addWidget(UI::PageParts::labelled(QStringLiteral("Interner Schlüssel"), m_key, page));
    column->addWidget(UI::PageParts::labelled(QStringLiteral("Betreff / Titel"), m_subject, page));
    column->addWidget(UI::PageParts::labelled(QStringLiteral("Typ"), kinds, page));
    m_error = new QLabel(page);
    // The text comes from a failure and may contain markup characters; plain text shows them as
    // they are.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    UI::PageParts::tint(m_error, UI::Color::errorTint());
    m_error->hide();
    column->addWidget(m_error);
    column->addStretch(1);
    return page;
}

QString TemplateImportSheet::source() const
{
    // checkedButton() is not checked for null: buildSources() checks one card and an exclusive
    // group does not let go of its last one.
    return m_sources->checkedButton()->property("source").toString();
}

void TemplateImportSheet::setSource(const QString &id)
{
    // Checking the matching card unchecks the old one. With an unknown id the choice stays as it
    // was, because Qt ignores unchecking the only checked button of an exclusive group.
    for (QAbstractButton *card : m_sources->buttons())
        card->setChecked(card->property("source").toString() == id);
}

void TemplateImportSheet::setRaw(const QString &raw)
{
    // setPlainText() emits textChanged, so the preview and the forward button follow without
    // further calls.
    m_raw->setPlainText(raw);
}

void TemplateImportSheet::pasteFromClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // A clipboard without text, such as one holding only an image, leaves the current HTML alone.
    if (data && data->hasText())
        setRaw(data->text());
}

void TemplateImportSheet::setMobile(bool mobile)
{
    // setFixedWidth() sets both the minimum and the maximum. For the desktop that would make the
    // minimum QWIDGETSIZE_MAX as well, so the next line brings it back to 0 and the preview can
    // stretch freely. For mobile both stay at 390.
    m_preview->setFixedWidth(mobile ? 390 : QWIDGETSIZE_MAX);
    m_preview->setMinimumWidth(mobile ? 390 : 0);
}

void TemplateImportSheet::setKind(const QString &kind)
{
    // import() reads m_kind and not the buttons, so both must change together.
    m_kind = kind;
    for (QAbstractButton *segment : m_kinds->buttons())
        segment->setChecked(segment->property("kind").toString() == kind);
}

void TemplateImportSheet::next()
{
    // Leaving the HTML page prefills the details. Only empty fields are filled, so going back and
    // forward again keeps what the user typed.
    if (m_step == 1) {
        if (m_raw->toPlainText().trimmed().isEmpty())
            return;
        const QString title = importTitle(m_raw->toPlainText());
        if (m_name->text().isEmpty())
            m_name->setText(title);
        if (m_subject->text().isEmpty())
            m_subject->setText(title);
        // Comes after the name is filled, since the key is built from the name field and not from
        // the title. A name typed earlier therefore wins over the title found in the HTML.
        if (m_key->text().isEmpty())
            m_key->setText(DocBlockCatalog::key(m_name->text()));
    }
    // Clamped to the last page, so a call on step 2 stays there.
    m_step = std::min(m_step + 1, 2);
    showStep();
}

void TemplateImportSheet::back()
{
    m_step = std::max(m_step - 1, 0);
    showStep();
}

void TemplateImportSheet::import()
{
    // The button is already disabled in most of these cases, but import() can also be called
    // directly. The running test keeps a second call from sending the same import twice.
    if (m_name->text().isEmpty() || m_key->text().isEmpty() || !m_model || UI::Trigger(m_forward).running())
        return;
    // Must be taken before showStep(), which then finds saving() true, disables the button and
    // shows "Importieren …".
    auto claim = std::make_unique<UI::RunningWrite>(m_forward);
    // Clears the message of the previous attempt; error() goes by the label's visibility, so
    // hiding is enough.
    m_error->hide();
    showStep();
    const KeldoraAPI::JSONValue body =
        importBody(m_raw->toPlainText(), m_name->text(), m_key->text(), m_subject->text(), m_kind);
    // The task is dropped on purpose: a QCoro coroutine runs on without its handle. The values
    // were read from the fields beforehand, so the request no longer depends on the sheet.
    sendImport(m_model, TemplateServer::of(*m_model), body, this, std::move(claim),
               [self = QPointer(this)](std::optional<QString> error) {
                   if (!self)
                       return;
                   if (!error) {
                       self->accept();
                       return;
                   }
                   self->m_error->setText(*error);
                   self->m_error->show();
                   // Brings back the enabled "Importieren" button, so the user can correct the
                   // values and send again.
                   self->showStep();
               });
}

bool TemplateImportSheet::saving() const
{
    // The running state belongs to the forward button, where import() placed its claim, and there
    // is no flag of its own to keep up to date.
    return UI::Trigger(m_forward).runsNow();
}

QString TemplateImportSheet::error() const
{
    // isVisible() is also false while another step is shown or the sheet is hidden, so the message
    // is reported only while the user can see it.
    return m_error->isVisible() ? m_error->text() : QString();
}

// Call this after each change of the step, of a field it tests or of the running state. Step 0 can
// always go on, step 1 needs HTML that is not blank, and step 2 needs a name and a key and no
// import in progress. The subject may stay empty.
void TemplateImportSheet::showStep()
{
    m_steps->setCurrentIndex(m_step);
    m_back->setVisible(m_step > 0);
    if (m_step < 2) {
        m_forward->setText(QStringLiteral("Weiter"));
        m_forward->setEnabled(m_step == 0 || !m_raw->toPlainText().trimmed().isEmpty());
        return;
    }
    const bool importing = saving();
    m_forward->setText(importing ? QStringLiteral("Importieren …") : QStringLiteral("Importieren"));
    m_forward->setEnabled(!importing && !m_name->text().isEmpty() && !m_key->text().isEmpty());
}

TemplateImportSheet *openTemplateImport(SessionContext &model, QWidget *parent)
{
    // The sheet is a child of `parent` and is deleted with it at the latest, so callers should not
    // keep the returned pointer beyond that.
    auto *sheet = new TemplateImportSheet(model, parent);
    presentSheet(sheet);
    return sheet;
}

} // namespace Keldora::Templates
