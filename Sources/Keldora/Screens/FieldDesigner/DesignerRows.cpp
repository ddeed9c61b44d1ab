#include "Screens/FieldDesigner/DesignerRows.h"

#include "UI/PageParts.h"

#include <QLabel>
#include <QLineEdit>

namespace Keldora::FieldDesigner {

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    QLabel *title = UI::PageParts::medium(text, parent);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    return title;
}

void monospaced(QWidget *widget, qreal scale)
{
    QFont mono = widget->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(mono.pointSizeF() * scale);
    widget->setFont(mono);
}

QLineEdit *textField(const QString &text, const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setPlaceholderText(placeholder);
    return field;
}

} // namespace Keldora::FieldDesigner
