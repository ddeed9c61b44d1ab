#include "Screens/FieldDesigner/InspectorParts.h"

#include "UI/SegmentedPicker.h"
#include "Screens/FieldDesigner/DesignerRows.h"
#include "Screens/FieldDesigner/FieldDesignerModel.h"
#include "Screens/FieldDesigner/InspectorRules.h"
#include "UI/AppSymbol.h"
#include "UI/FieldImage.h"
#include "UI/FileDrop.h"
#include "UI/PageParts.h"
#include "UI/RichTextField.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora::FieldDesigner {

namespace {

const FormFieldModel &selected(FieldDesignerModel &model)
{
    static const FormFieldModel none;
    const FormFieldModel *field = model.selectedField();
    return field ? *field : none;
}

} // namespace

void writeOptional(FieldDesignerModel &model, OptionalTextMember member, const QString &typed)
{
    model.editSelected([member, value = orEmpty(typed)](FormFieldModel &field) { field.*member = value; });
}

QWidget *textRow(FieldDesignerModel &model, const QString &label, TextMember member, const QString &placeholder,
                 QWidget *parent)
{
    QLineEdit *field = textField(selected(model).*member, placeholder, nullptr);
    QObject::connect(field, &QLineEdit::textEdited, field, [model = QPointer(&model), member](const QString &text) {
        if (model)
            model->editSelected([&](FormFieldModel &edited) { edited.*member = text; });
    });
    return UI::PageParts::labelled(label, field, parent);
}

QWidget *optionalTextRow(FieldDesignerModel &model, const QString &label, OptionalTextMember member,
                         const QString &placeholder, QWidget *parent)
{
    QLineEdit *field = textField((selected(model).*member).value_or(QString()), placeholder, nullptr);
    QObject::connect(field, &QLineEdit::textEdited, field, [model = QPointer(&model), member](const QString &text) {
        if (model)
            writeOptional(*model, member, text);
    });
    return UI::PageParts::labelled(label, field, parent);
}

QCheckBox *requiredToggle(FieldDesignerModel &model, QWidget *parent)
{
    auto *toggle = new QCheckBox(QStringLiteral("Pflichtfeld"), parent);
    toggle->setObjectName(QStringLiteral("requiredToggle"));
    toggle->setChecked(selected(model).required);
    QObject::connect(toggle, &QCheckBox::toggled, toggle, [model = QPointer(&model)](bool on) {
        if (model)
            model->editSelected([on](FormFieldModel &field) { field.required = on; });
    });
    return toggle;
}

QCheckBox *halfWidthToggle(FieldDesignerModel &model, const QString &label, const QString &tip, QWidget *parent)
{
    auto *toggle = new QCheckBox(label, parent);
    toggle->setObjectName(QStringLiteral("halfWidthToggle"));
    toggle->setToolTip(tip);
    toggle->setChecked(selected(model).width == u"half");
    QObject::connect(toggle, &QCheckBox::toggled, toggle, [model = QPointer(&model)](bool on) {
        if (model)
            model->editSelected([on](FormFieldModel &field) { setHalfWidth(field, on); });
    });
    return toggle;
}

QWidget *paragraphEditor(FieldDesignerModel &model, QWidget *parent)
{
    auto *editor = new UI::RichTextField;
    editor->setObjectName(QStringLiteral("paragraphEditor"));
    editor->setMinHeight(120);
    editor->setHtml(selected(model).label);
    QObject::connect(editor, &UI::RichTextField::htmlChanged, editor, [model = QPointer(&model)](const QString &html) {
        if (model)
            model->editSelected([&html](FormFieldModel &field) {
                field.label = html;
                field.asHtml = true;
            });
    });
    return UI::PageParts::labelled(QStringLiteral("Text"), editor, parent);
}

QWidget *imageRows(FieldDesignerModel &model, QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *rows = UI::PageParts::column(parent, layout, 12);
    const QString src = selected(model).src.value_or(QString());

    QVBoxLayout *pictureLayout = nullptr;
    QWidget *picture = UI::PageParts::column(nullptr, pictureLayout, 6);
    if (const std::optional<QImage> image = UI::FieldImage::fromDataUrl(src)) {
        auto *preview = new QLabel(picture);
        preview->setObjectName(QStringLiteral("imagePreview"));
        preview->setPixmap(
            QPixmap::fromImage(image->scaled(QSize(296, 120), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        pictureLayout->addWidget(preview, 0, Qt::AlignLeft);
    }
    QPushButton *upload =
        UI::PageParts::button(src.isEmpty() ? QStringLiteral("Bild hochladen") : QStringLiteral("Bild ersetzen"),
                              QStringLiteral("square.and.arrow.up"), QString(), picture);
    upload->setObjectName(QStringLiteral("uploadImage"));
    upload->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto store = [model = QPointer(&model)](const QString &url) {
        if (model)
            model->editSelected([&url](FormFieldModel &field) { field.src = url; }, true);
    };
    QObject::connect(upload, &QPushButton::clicked, upload, [upload, store] {
        if (const std::optional<QString> url = UI::FieldImage::pick(upload->window()))
            store(*url);
    });
    UI::FileDrop::imageDrop(upload, &UI::FieldImage::jpegDataUrl, store);
    pictureLayout->addWidget(upload);
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("Bild"), picture, rows));

    auto *address = textField(src, QStringLiteral("https://example.com/foto.jpg"), nullptr);
    address->setObjectName(QStringLiteral("imageAddress"));
    QObject::connect(address, &QLineEdit::editingFinished, address, [model = QPointer(&model), address] {
        if (model && orEmpty(address->text()) != (model->selectedField() ? model->selectedField()->src : std::nullopt))
            model->editSelected([&](FormFieldModel &field) { field.src = orEmpty(address->text()); }, true);
    });
    layout->addWidget(UI::PageParts::labelled(QStringLiteral("… oder Bild-URL"), address, rows));
    layout->addWidget(optionalTextRow(model, QStringLiteral("Bildunterschrift (optional)"), &FormFieldModel::helpText,
                                      QString(), rows));
    return rows;
}

QWidget *alignPicker(FieldDesignerModel &model, QWidget *parent)
{
    static const QStringList values{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    static const QStringList symbols{QStringLiteral("text.alignleft"), QStringLiteral("text.aligncenter"),
                                     QStringLiteral("text.alignright")};
    static const QStringList names{QStringLiteral("Linksbündig"), QStringLiteral("Zentriert"),
                                   QStringLiteral("Rechtsbündig")};
    auto *picker = new UI::SegmentedPicker({QString(), QString(), QString()}, QStringLiteral("Ausrichtung"),
                                           QStringLiteral("Linksbündig, zentriert oder rechtsbündig"), nullptr);
    picker->setObjectName(QStringLiteral("alignPicker"));
    const QList<QAbstractButton *> buttons = picker->buttons();
    for (int index = 0; index < buttons.size(); ++index) {
        buttons[index]->setIcon(UI::AppSymbol::icon(symbols[index], 11, {QPalette::ButtonText, picker}));
        buttons[index]->setAccessibleName(names[index]);
        buttons[index]->setToolTip(names[index]);
    }
    picker->setCurrent(std::max<int>(0, int(values.indexOf(selected(model).align.value_or(QString())))));
    QObject::connect(picker, &UI::SegmentedPicker::chosen, picker, [model = QPointer(&model)](int index) {
        if (model)
            model->editSelected([index](FormFieldModel &field) { field.align = values[index]; });
    });
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    picker->setParent(holder);
    row->addWidget(picker);
    row->addStretch(1);
    return UI::PageParts::labelled(QStringLiteral("Ausrichtung"), holder, parent);
}

} // namespace Keldora::FieldDesigner
