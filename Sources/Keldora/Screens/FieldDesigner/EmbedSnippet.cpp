#include "Screens/FieldDesigner/EmbedSnippet.h"

#include "Screens/FieldDesigner/DesignerRows.h"
#include "UI/Clipboard.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora::FieldDesigner {

namespace {

constexpr int copiedMilliseconds = 1500;

} // namespace

EmbedSnippet::EmbedSnippet(const QString &label, QString value, QWidget *parent)
    : QWidget(parent)
    , m_value(std::move(value))
{
    setObjectName(QStringLiteral("embedSnippet"));
    setAccessibleName(label);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(UI::PageParts::caption(label, this));
    auto *box = new UI::PageParts::Panel(8, UI::PageParts::Panel::Style::filled, this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    QLabel *code = UI::PageParts::selectableText(m_value, box);
    code->setObjectName(QStringLiteral("snippetValue"));
    code->setWordWrap(true);
    code->setToolTip(UI::plainToolTip(m_value));
    monospaced(code, 0.85);
    code->setMaximumHeight(code->fontMetrics().lineSpacing() * 4 + 2);
    code->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(code, 1, Qt::AlignTop);
    m_copy = new QPushButton(QStringLiteral("Kopieren"), box);
    m_copy->setObjectName(QStringLiteral("copySnippet"));
    m_copy->setToolTip(label + QStringLiteral(" in die Zwischenablage kopieren"));
    QFont small = m_copy->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_copy->setFont(small);
    connect(m_copy, &QPushButton::clicked, this, [this] { UI::copyWithNotice(m_copy, m_value, copiedMilliseconds); });
    row->addWidget(m_copy, 0, Qt::AlignTop);
    layout->addWidget(box);
}

} // namespace Keldora::FieldDesigner
