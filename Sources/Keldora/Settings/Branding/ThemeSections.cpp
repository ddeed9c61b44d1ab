#include "ThemeSections.h"

#include "Settings/Branding/BoundControls.h"
#include "Settings/Branding/BrandingDocument.h"
#include "Settings/Branding/ThemeFonts.h"
#include "Settings/SettingsForm.h"
#include "UI/Alerts.h"
#include "UI/FieldImage.h"
#include "UI/PageParts.h"

#include "KeldoraKit/SafeFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Keldora::ThemeSections {

namespace {

using Keys = JSONPath::Keys;

const BoundControls::Options sizes{{QStringLiteral("small"), QStringLiteral("Klein")},
                                   {QStringLiteral("normal"), QStringLiteral("Normal")},
                                   {QStringLiteral("large"), QStringLiteral("Groß")}};

Keys themeKeys(const Keys &keys)
{
    return Keys{QStringLiteral("theme")} + keys;
}

void fillFonts(QComboBox *picker, const JSONPath &json, const Keys &keys)
{
    const QSignalBlocker quiet(picker);
    picker->clear();
    for (const QString &name : ThemeFonts::builtIn() + ThemeFonts::customNames(json))
        picker->addItem(name, name);
    picker->setCurrentIndex(picker->findData(json.string(keys, QStringLiteral("Inter"))));
}

// A font picker over the built-in and the uploaded fonts, which follows uploads and removals.
QWidget *fontRow(SettingsForm &form, BrandingDocument &document, const Keys &keys)
{
    const JSONPath json = document.path();
    const Keys path = themeKeys(keys);
    auto *picker = new QComboBox(&form);
    fillFonts(picker, json, path);
    QObject::connect(picker, &QComboBox::activated, picker,
                     [json, path, picker](int index) { json.setString(path, picker->itemData(index).toString()); });
    QObject::connect(&document, &BrandingDocument::changed, picker, [picker, json, path] {
        if (picker->count() != ThemeFonts::builtIn().size() + ThemeFonts::customNames(json).size())
            fillFonts(picker, json, path);
    });
    const QString last = keys.constLast();
    const QString label = last == u"headingFont" ? QStringLiteral("Überschriften")
        : last == u"bodyFont"                    ? QStringLiteral("Fließtext")
                                                 : QStringLiteral("Schrift");
    return labelledRow(label, picker, &form);
}

QWidget *colorRow(SettingsForm &form, const JSONPath &json, const Keys &keys, const QString &label,
                  const QString &fallback)
{
    return labelledRow(label, BoundControls::colorWell(json, themeKeys(keys), fallback, &form), &form);
}

QWidget *radiusRow(SettingsForm &form, const JSONPath &json, const Keys &keys)
{
    const Keys path = themeKeys(keys);
    const qint64 radius = json.integer(path, 8);
    auto *stepper = new QSpinBox(&form);
    stepper->setRange(0, 40);
    stepper->setValue(int(std::clamp<qint64>(radius, 0, 40)));
    stepper->setAccessibleName(QStringLiteral("Eckenradius"));
    auto *label = new QLabel(QStringLiteral("Eckenradius: %1 px").arg(radius), &form);
    QObject::connect(stepper, &QSpinBox::valueChanged, label, [json, path, label](int value) {
        json.setInteger(path, value);
        label->setText(QStringLiteral("Eckenradius: %1 px").arg(value));
    });
    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(&form, line);
    line->addWidget(label);
    line->addStretch(1);
    line->addWidget(stepper);
    return row;
}

void showCustomFonts(QVBoxLayout *rows, BrandingDocument &document, QWidget *parent)
{
    const QStringList names = ThemeFonts::customNames(document.path());
    if (parent->property("fonts").toStringList() == names && rows->count() == names.size())
        return;
    parent->setProperty("fonts", names);
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &name : names) {
        QHBoxLayout *line = nullptr;
        QWidget *row = lineOf(parent, line);
        line->addWidget(UI::PageParts::plainText(name, row));
        line->addStretch(1);
        QPushButton *remove =
            UI::PageParts::linkButton(QStringLiteral("Entfernen"), QStringLiteral("Schrift entfernen"), row);
        QObject::connect(
            remove, &QPushButton::clicked, &document, [&document, name] { ThemeFonts::remove(document.path(), name); },
            Qt::QueuedConnection);
        line->addWidget(remove);
        rows->addWidget(row);
    }
}

} // namespace

void uploadFont(BrandingDocument &document, QWidget *parent)
{
    // The window may delete the pane, and the document with it, while the user chooses.
    const QPointer<BrandingDocument> kept(&document);
    const std::optional<QString> file =
        UI::FieldImage::chooseFile(QStringLiteral("Schriften (*.ttf *.otf *.woff *.woff2)"), parent);
    if (!file || !kept || !document.object())
        return;
    const auto read = KeldoraKit::SafeFiles::readRegular(*file, ThemeFonts::largestFile);
    if (const auto *refusal = std::get_if<KeldoraKit::SafeFiles::ReadRefusal>(&read)) {
        UI::Alerts::refuse(*refusal == KeldoraKit::SafeFiles::ReadRefusal::tooLarge
                               ? QStringLiteral("Schrift ist zu groß — bitte eine Datei unter 2 MB verwenden.")
                               : QStringLiteral("Diese Datei lässt sich nicht als Schrift lesen."));
        return;
    }
    ThemeFonts::add(document.path(), *file, std::get<QByteArray>(read));
}

void add(SettingsForm &form, BrandingDocument &document)
{
    const JSONPath json = document.path();
    QVBoxLayout *look = form.addSection(QStringLiteral("Theme für Dokumente, Formulare & Fragebögen"));
    look->addWidget(fontRow(form, document, {QStringLiteral("headingFont")}));
    look->addWidget(fontRow(form, document, {QStringLiteral("bodyFont")}));
    look->addWidget(
        colorRow(form, json, {QStringLiteral("background")}, QStringLiteral("Hintergrund"), QStringLiteral("#ffffff")));
    look->addWidget(colorRow(form, json, {QStringLiteral("text")}, QStringLiteral("Text"), QStringLiteral("#1f2937")));
    look->addWidget(colorRow(form, json, {QStringLiteral("highlight")}, QStringLiteral("Akzent / Links"),
                             QStringLiteral("#4f46e5")));

    const QString button = QStringLiteral("button");
    QVBoxLayout *buttons = form.addSection(QStringLiteral("Buttons"));
    buttons->addWidget(fontRow(form, document, {button, QStringLiteral("font")}));
    buttons->addWidget(
        BoundControls::toggle(json, themeKeys({button, QStringLiteral("bold")}), true, QStringLiteral("Fett"), &form));
    buttons->addWidget(BoundControls::toggle(json, themeKeys({button, QStringLiteral("italic")}), false,
                                             QStringLiteral("Kursiv"), &form));
    buttons->addWidget(labelledRow(QStringLiteral("Größe"),
                                   BoundControls::segmented(json, themeKeys({button, QStringLiteral("size")}),
                                                            QStringLiteral("normal"), sizes, &form),
                                   &form));
    buttons->addWidget(colorRow(form, json, {button, QStringLiteral("textColor")}, QStringLiteral("Textfarbe"),
                                QStringLiteral("#ffffff")));
    buttons->addWidget(radiusRow(form, json, {button, QStringLiteral("cornerRadius")}));

    const QString questions = QStringLiteral("questions");
    QVBoxLayout *fields = form.addSection(QStringLiteral("Fragen & Eingabefelder"));
    fields->addWidget(fontRow(form, document, {questions, QStringLiteral("font")}));
    fields->addWidget(labelledRow(QStringLiteral("Größe"),
                                  BoundControls::segmented(json, themeKeys({questions, QStringLiteral("size")}),
                                                           QStringLiteral("normal"), sizes, &form),
                                  &form));
    fields->addWidget(colorRow(form, json, {questions, QStringLiteral("textColor")}, QStringLiteral("Textfarbe"),
                               QStringLiteral("#1f2937")));
    fields->addWidget(colorRow(form, json, {questions, QStringLiteral("inputFill")}, QStringLiteral("Feldhintergrund"),
                               QStringLiteral("#ffffff")));
    fields->addWidget(colorRow(form, json, {questions, QStringLiteral("inputBorder")}, QStringLiteral("Feldrahmen"),
                               QStringLiteral("#d1d5db")));
    fields->addWidget(colorRow(form, json, {questions, QStringLiteral("warning")}, QStringLiteral("Warnfarbe"),
                               QStringLiteral("#e11d48")));
    fields->addWidget(radiusRow(form, json, {questions, QStringLiteral("cornerRadius")}));

    QVBoxLayout *own =
        form.addSection(QStringLiteral("Eigene Schriften"),
                        QStringLiteral("TTF, OTF, WOFF oder WOFF2 – wird eingebettet und steht danach in den "
                                       "Schriftauswahlen zur Verfügung."));
    auto *list = new QWidget(&form);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    own->addWidget(list);
    showCustomFonts(rows, document, list);
    QObject::connect(&document, &BrandingDocument::changed, list,
                     [rows, &document, list] { showCustomFonts(rows, document, list); });
    auto *upload = new QPushButton(QStringLiteral("Schrift hochladen …"), &form);
    upload->setToolTip(QStringLiteral("TTF, OTF, WOFF oder WOFF2 bis 2 MB"));
    QObject::connect(upload, &QPushButton::clicked, &form, [&document, &form] { uploadFont(document, &form); });
    own->addWidget(upload, 0, Qt::AlignLeft);
}

} // namespace Keldora::ThemeSections
