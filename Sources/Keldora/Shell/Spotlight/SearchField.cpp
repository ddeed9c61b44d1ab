#include "SearchField.h"

#include "UI/AppSymbol.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace Keldora {

void addSearchField(QHBoxLayout &row, QLineEdit &field, const QString &placeholder, qreal symbolSize, int fontPixels)
{
    auto *glass = new UI::AppSymbol(QStringLiteral("magnifyingglass"), symbolSize, field.parentWidget());
    glass->setForegroundRole(QPalette::PlaceholderText);
    field.setFrame(false);
    field.setPlaceholderText(placeholder);
    field.setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    QFont font = field.font();
    font.setPixelSize(fontPixels);
    field.setFont(font);
    row.addWidget(glass);
    row.addWidget(&field, 1);
}

} // namespace Keldora
