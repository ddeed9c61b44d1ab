#include "ShortcutsSheet.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Keldora {

namespace {

QLabel *keysLabel(const QString &keys, QWidget *parent)
{
    auto *label = new QLabel(ShortcutsSheet::desktopKeys(keys), parent);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A soft rounded plate in the text colour at 7 %.
    QColor plate = label->palette().color(QPalette::WindowText);
    plate.setAlphaF(0.07);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 5px; padding: 1px 6px; }")
                             .arg(plate.name(QColor::HexArgb)));
    return label;
}

} // namespace

ShortcutsSheet::ShortcutsSheet(QList<Row> rows, QWidget *parent)
    : QDialog(parent)
    , m_rows(std::move(rows))
{
    setWindowTitle(QStringLiteral("Tastenkürzel"));
    setWindowModality(Qt::WindowModal);

    auto *title = new QLabel(QStringLiteral("Tastenkürzel"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);

    constexpr int margin = 24;
    constexpr int columnSpacing = 40;
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(columnSpacing);
    grid->setVerticalSpacing(6);
    QList<QLabel *> keys;
    int widestKeys = 0;
    for (const Row &row : std::as_const(m_rows)) {
        keys.append(keysLabel(row.keys, this));
        widestKeys = std::max(widestKeys, keys.constLast()->sizeHint().width());
    }
    // The names take what the keys leave of the fixed width; a long one wraps onto a second line,
    // and its row is as tall as both lines.
    const int namesWidth = fixedWidth - 2 * margin - columnSpacing - widestKeys;
    for (int index = 0; index < m_rows.size(); ++index) {
        auto *label = new QLabel(m_rows.at(index).label, this);
        label->setWordWrap(true);
        label->setFixedWidth(namesWidth);
        label->setMinimumHeight(label->heightForWidth(namesWidth));
        grid->addWidget(label, index, 0);
        grid->addWidget(keys.at(index), index, 1, Qt::AlignLeft);
    }

    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // As wide as fixed, as tall as its rows at that width, also with what a host lays above them.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();
}

QString ShortcutsSheet::desktopKeys(QStringView keys)
{
    QStringList parts;
    if (keys.contains(u'⌘'))
        parts << QStringLiteral("Strg");
    if (keys.contains(u'⇧'))
        parts << QStringLiteral("Umschalt");
    QString key;
    for (const QChar character : keys) {
        if (character != u'⌘' && character != u'⇧')
            key += character;
    }
    parts << (key == u"⌫" ? QStringLiteral("Rücktaste") : key);
    return parts.join(u'+');
}

} // namespace Keldora
