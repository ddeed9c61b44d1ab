#include "ContentUnavailable.h"

#include "UI/AppSymbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora::UI {

namespace {

constexpr int sideMargin = 24;

} // namespace

ContentUnavailable::ContentUnavailable(const Content &content, QWidget *parent)
    : QWidget(parent)
    , m_description(new QLabel(content.description, this))
{
    auto *layout = new QVBoxLayout(this);
    // Clear of the sides of a narrow place, where the title wraps.
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(sideMargin, margins.top(), sideMargin, margins.bottom());
    layout->addStretch();

    if (!content.symbol.isEmpty()) {
        auto *symbol = new AppSymbol(content.symbol, 36, this);
        symbol->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(symbol, 0, Qt::AlignHCenter);
    }

    auto *title = new QLabel(content.title, this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);

    m_description->setObjectName(QStringLiteral("description"));
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setForegroundRole(QPalette::PlaceholderText);
    // A wrapped label placed by alignment gets no height for its width, so it would keep the height
    // of its first text: centred between stretches instead, at a width to wrap at, it grows with
    // every text it is given.
    m_description->setFixedWidth(360);
    auto *descriptionRow = new QHBoxLayout;
    descriptionRow->addStretch(1);
    descriptionRow->addWidget(m_description);
    descriptionRow->addStretch(1);
    layout->addLayout(descriptionRow);

    if (!content.action.isEmpty()) {
        m_action = new QPushButton(content.action, this);
        m_action->setDefault(true);
        connect(m_action, &QPushButton::clicked, this, &ContentUnavailable::actionTriggered);
        layout->addSpacing(8);
        layout->addWidget(m_action, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
}

void ContentUnavailable::setDescription(const QString &text)
{
    m_description->setText(text);
}

} // namespace Keldora::UI
