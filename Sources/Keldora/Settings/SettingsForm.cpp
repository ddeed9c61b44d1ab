#include "SettingsForm.h"

#include "UI/Color.h"
#include "UI/ElidedLabel.h"
#include "UI/FollowsAppearance.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

SettingsForm::SettingsForm(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(20, 16, 20, 20);
    m_layout->setSpacing(6);
    m_layout->addStretch(1);
}

QVBoxLayout *SettingsForm::addSection(const QString &header, const QString &footer)
{
    const int at = m_layout->count() - 1; // before the stretch
    int inserted = 0;
    if (!header.isEmpty()) {
        auto *title = UI::PageParts::medium(header, this);
        title->setContentsMargins(4, inserted || at ? 12 : 0, 0, 2);
        m_layout->insertWidget(at + inserted++, title);
    }
    auto *panel = new UI::PageParts::Panel(8, UI::PageParts::Panel::Style::filled, this);
    auto *rows = new QVBoxLayout(panel);
    rows->setContentsMargins(12, 10, 12, 10);
    rows->setSpacing(8);
    m_layout->insertWidget(at + inserted++, panel);
    m_lastFooter = nullptr;
    if (!footer.isEmpty()) {
        m_lastFooter = UI::captionLabel(footer, this);
        m_lastFooter->setWordWrap(true);
        m_lastFooter->setContentsMargins(4, 0, 4, 6);
        m_layout->insertWidget(at + inserted, m_lastFooter);
    }
    return rows;
}

void SettingsForm::addPart(QWidget *part)
{
    part->setParent(this);
    m_layout->insertWidget(m_layout->count() - 1, part); // before the stretch
    m_lastFooter = nullptr;
}

QWidget *labelledRow(const QString &label, QWidget *value, QWidget *parent)
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = lineOf(parent, layout);
    layout->addWidget(new QLabel(label, row));
    layout->addStretch(1);
    value->setParent(row);
    layout->addWidget(value);
    return row;
}

QWidget *lineOf(QWidget *parent, QHBoxLayout *&layout)
{
    auto *line = new QWidget(parent);
    layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignVCenter);
    return line;
}

QWidget *twoLines(const QString &title, const QString &caption, QWidget *parent, QLabel **titleLabel,
                  QLabel **captionLabel)
{
    QVBoxLayout *layout = nullptr;
    QWidget *column = UI::PageParts::column(parent, layout, 1);
    QLabel *first = new UI::ElidedLabel(title, column);
    QLabel *second = UI::asCaption(new UI::ElidedLabel(caption, column));
    layout->addWidget(first);
    layout->addWidget(second);
    if (titleLabel)
        *titleLabel = first;
    if (captionLabel)
        *captionLabel = second;
    return column;
}

namespace {

class ColorDot : public QWidget {
public:
    ColorDot(const QColor &color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

} // namespace

QToolButton *actionsButton(const QString &tip, const QString &accessibleName, UI::Menu *&menu, QWidget *parent)
{
    QToolButton *button = UI::PageParts::symbolButton(QStringLiteral("ellipsis.circle"), tip, parent);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAccessibleName(accessibleName);
    menu = new UI::Menu(button);
    button->setMenu(menu);
    return button;
}

void markDestructive(QWidget *button)
{
    UI::followAppearance(*button, [](QWidget &shown) {
        // Red only while it can be pressed: a disabled button keeps the palette's disabled text.
        QPalette red = shown.palette();
        const QColor ink =
            UI::Color::readable(UI::Color::errorTint(),
                                {red.color(QPalette::Button), red.color(QPalette::Light), red.color(QPalette::Window)});
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            red.setColor(group, QPalette::ButtonText, ink);
        shown.setPalette(red);
    });
}

QWidget *progressView(QWidget *parent)
{
    auto *waiting = new QWidget(parent);
    auto *layout = new QVBoxLayout(waiting);
    auto *spinner = new QProgressBar(waiting);
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return waiting;
}

QWidget *colorDot(const QColor &color, QWidget *parent)
{
    return new ColorDot(color, parent);
}

} // namespace Keldora
