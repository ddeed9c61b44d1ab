#include "PackageSheet.h"

#include "ApplicationModel/SessionContext.h"
#include "ApplicationModel/RawWrite.h"
#include "Sheets/PaymentPlanViews/PaymentPlanEditor.h"
#include "Sheets/SheetForm.h"
#include "UI/DayPicker.h"
#include "UI/Perform.h"
#include "UI/RichTextField.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/FailureText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace Keldora {

namespace {

// A field with its caption above it.
QWidget *labelled(QLabel *caption, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    caption->setParent(box);
    lines->addWidget(caption);
    field->setParent(box);
    lines->addWidget(field);
    return box;
}

QWidget *labelled(const QString &caption, QWidget *field, QWidget *parent)
{
    return labelled(new QLabel(caption), field, parent);
}

QLineEdit *textField(const QString &text, const QString &placeholder)
{
    auto *field = new QLineEdit(text);
    field->setPlaceholderText(placeholder);
    return field;
}

} // namespace

PackageSheet::PackageSheet(SessionContext &model, PackageDraft draft, QList<PackageCategory> categories,
                           QWidget *parent)
    : QDialog(parent)
    , m_model(&model)
    , m_draft(std::move(draft))
    , m_name(textField(m_draft.name, QStringLiteral("z. B. Hochzeit Ganztags")))
    , m_priceLabel(new QLabel(PackageDraft::priceLabel(model.tax())))
    , m_price(textField(m_draft.price, QStringLiteral("2400")))
    , m_unit(textField(m_draft.unit, QStringLiteral("Stück / Stunde / Pauschale")))
    , m_category(new QComboBox)
    , m_description(new UI::RichTextField)
    , m_options(new QPlainTextEdit)
    , m_planToggle(new QCheckBox(QStringLiteral("Eigener Zahlungsplan für diese Leistung")))
    , m_planBox(new QVBoxLayout)
    , m_planHint(
          UI::captionLabel(QStringLiteral("Wird beim Einfügen in ein Angebot übernommen, wenn das Angebot noch keinen "
                                          "Zahlungsplan hat."),
                           nullptr))
    , m_error(new QLabel)
    , m_busy(new QProgressBar)
    , m_save(new QPushButton(QStringLiteral("Speichern")))
{
    const QString title = m_draft.packageId ? QStringLiteral("Leistung bearbeiten") : QStringLiteral("Neue Leistung");
    setWindowTitle(title);
    setFixedWidth(680);
    setMinimumHeight(520);

    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(24, 24, 24, 24);
    rows->setSpacing(14);

    auto *headline = new QLabel(title, content);
    headline->setTextFormat(Qt::PlainText);
    QFont font = headline->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setWeight(QFont::DemiBold);
    headline->setFont(font);
    rows->addWidget(headline);
    rows->addWidget(labelled(QStringLiteral("Name"), m_name, content));

    auto *priceRow = new QHBoxLayout;
    priceRow->setSpacing(12);
    m_category->setAccessibleName(QStringLiteral("Kategorie"));
    m_category->addItem(QStringLiteral("— allgemein —"), QString());
    for (const PackageCategory &category : categories)
        m_category->addItem(UI::literalTitle(category.label), category.key);
    // A key the settings no longer list shows no choice and is kept unless another is picked.
    m_category->setCurrentIndex(m_category->findData(m_draft.category));
    priceRow->addWidget(labelled(m_priceLabel, m_price, content), 0, Qt::AlignTop);
    priceRow->addWidget(labelled(QStringLiteral("Einheit"), m_unit, content), 0, Qt::AlignTop);
    priceRow->addWidget(labelled(QStringLiteral("Kategorie"), m_category, content), 0, Qt::AlignTop);
    rows->addLayout(priceRow);

    m_description->setHtml(m_draft.html);
    m_description->setMinHeight(140);
    rows->addWidget(labelled(QStringLiteral("Beschreibung / Leistungen"), m_description, content));

    m_options->setPlainText(m_draft.optionsText);
    m_options->setTabChangesFocus(true);
    m_options->setMinimumHeight(80);
    auto *optionsBox = labelled(QStringLiteral("Optionen / Add-ons (je Zeile „Label | Aufpreis“)"), m_options, content);
    optionsBox->layout()->addWidget(UI::captionLabel(QStringLiteral("z. B. „Express-Bearbeitung | 150“"), optionsBox));
    rows->addWidget(optionsBox);

    auto *planBox = new QWidget(content);
    planBox->setLayout(m_planBox);
    m_planBox->setContentsMargins(0, 0, 0, 0);
    m_planBox->addWidget(m_planToggle);
    m_planHint->setParent(planBox);
    m_planHint->setWordWrap(true);
    m_planBox->addWidget(m_planHint);
    rows->addWidget(labelled(QStringLiteral("Zahlungsplan"), planBox, content));

    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_error->setPalette(red);
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    rows->addWidget(m_error);

    // The buttons stand below what scrolls, always in reach.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 12, 24, 24);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), content);
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedSize(48, 10);
    buttons->addWidget(m_busy);
    m_save->setDefault(true);
    buttons->addWidget(m_save);
    rows->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    layout->addLayout(buttons);

    const auto readTexts = [this] {
        m_draft.name = m_name->text();
        m_draft.price = m_price->text();
        m_draft.unit = m_unit->text();
        m_draft.optionsText = m_options->toPlainText();
        showState();
    };
    for (QLineEdit *field : {m_name, m_price, m_unit})
        connect(field, &QLineEdit::textChanged, this, readTexts);
    connect(m_options, &QPlainTextEdit::textChanged, this, readTexts);
    connect(m_description, &UI::RichTextField::htmlChanged, this, [this](const QString &html) { m_draft.html = html; });
    connect(m_category, &QComboBox::activated, this,
            [this] { m_draft.category = m_category->currentData().toString(); });
    m_planToggle->setChecked(m_draft.plan.has_value());
    connect(m_planToggle, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.setOwnPlan(on);
        showPlan();
    });
    connect(&model, &SessionContext::taxChanged, this, [this] {
        if (!m_model)
            return;
        m_priceLabel->setText(PackageDraft::priceLabel(m_model->tax()));
        if (m_planEditor)
            m_planEditor->setTax(m_model->tax());
        showState();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &PackageSheet::save);

    // As tall as the form with its own plan, within the screen with room for the frame, whether the plan
    // shows or not: the plan comes and goes in room kept for it, and the sheet never grows past the screen.
    constexpr int frameRoom = 48;
    const QScreen *shownOn = parent ? parent->screen() : screen();
    resize(680, std::min(820, shownOn->availableGeometry().height() - frameRoom));
    showPlan();
}

void PackageSheet::showPlan()
{
    if (m_draft.plan && !m_planEditor) {
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("packagePlan"));
        frame->setStyleSheet(QStringLiteral("#packagePlan { border: 1px solid palette(mid); border-radius: 8px; }"));
        auto *inside = new QVBoxLayout(frame);
        inside->setContentsMargins(10, 10, 10, 10);
        m_planEditor = new PaymentPlanEditor(*m_draft.plan, std::nullopt,
                                             m_model ? m_model->tax() : KeldoraKit::TaxSettings(), frame);
        inside->addWidget(m_planEditor);
        connect(m_planEditor, &PaymentPlanEditor::planChanged, this, [this] {
            m_draft.plan = m_planEditor->plan();
            showState();
        });
        m_planBox->insertWidget(1, frame);
    } else if (!m_draft.plan && m_planEditor) {
        QWidget *frame = m_planEditor->parentWidget();
        m_planEditor = nullptr;
        frame->hide();
        frame->deleteLater();
    }
    m_planHint->setVisible(!m_draft.plan);
    showState();
}

void PackageSheet::showState()
{
    const KeldoraKit::TaxSettings tax = m_model ? m_model->tax() : KeldoraKit::TaxSettings();
    m_save->setEnabled(!saving() && m_draft.canSave(tax));
    m_busy->setVisible(saving());
    m_error->setVisible(!m_error->text().isEmpty());
}

void PackageSheet::save()
{
    // A typed day of the plan that names no day is said, and the package is not saved with the day it had.
    if (!m_model || !m_draft.canSave(m_model->tax()) || UI::Trigger(m_save).running()
        || UI::alertRefusedTypedDate(*this))
        return;
    run();
}

bool PackageSheet::saving() const
{
    return UI::Trigger(m_save).runsNow();
}

QCoro::Task<> PackageSheet::run()
{
    const QPointer<PackageSheet> self(this);
    const QPointer<SessionContext> model = m_model;
    std::optional<UI::RunningWrite> claim(std::in_place, m_save);
    m_error->clear();
    showState();
    std::exception_ptr failure;
    try {
        auto saving = writeAndReload(model, QStringLiteral("packages.save"), m_draft.body());
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    claim.reset();
    if (!self)
        co_return;
    if (failure)
        m_error->setText(KeldoraKit::errorMessage(failure));
    else
        accept();
    showState();
}

QDialog *openPackageSheet(SessionContext &model, PackageDraft draft, QList<PackageCategory> categories, QWidget *parent)
{
    return presentSheet(new PackageSheet(model, std::move(draft), std::move(categories), parent));
}

} // namespace Keldora
