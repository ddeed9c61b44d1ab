#include "AIResultSheet.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIAnswerViews.h"
#include "Screens/Assistant/AIStream.h"
#include "UI/Desktop.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/PageParts.h"

#include "KeldoraKit/KeldoAI/KeldoAIActions.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Keldora {

AIResultSheet::AIResultSheet(NavigationContext &model, const QString &title, KeldoraAPI::JSONValue body,
                             QWidget *parent)
    : QDialog(parent)
    , m_stream(new AIStream(model, this))
{
    setWindowTitle(title);
    setFixedSize(560, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto *heading = new QHBoxLayout;
    const QColor brand = UI::Color::keldora(palette());
    auto *symbol = new QLabel(this);
    symbol->setPixmap(UI::AppSymbol::pixmap(QStringLiteral("sparkles"), 13, brand, devicePixelRatioF()));
    heading->addWidget(symbol);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setTextFormat(Qt::PlainText);
    QFont headline = titleLabel->font();
    headline.setWeight(QFont::DemiBold);
    titleLabel->setFont(headline);
    titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(brand.name()));
    heading->addWidget(titleLabel, 1);
    layout->addLayout(heading);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *area = new QWidget(scroll);
    auto *column = new QVBoxLayout(area);
    m_spinner = new QLabel(QStringLiteral("…"), area);
    m_spinner->setAlignment(Qt::AlignCenter);
    // The answer as the panel shows it: its light markdown with every outside text escaped, and its
    // links under the panel's rule.
    m_answer = new AIMarkdownView(
        QString(),
        [this, &model](const QString &href) {
            followAnswerLink(model, href, &UI::Desktop::open, [this] { accept(); });
        },
        area);
    m_answer->setObjectName(QStringLiteral("answer"));
    m_errorLabel = new QLabel(area);
    m_errorLabel->setObjectName(QStringLiteral("error"));
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    UI::PageParts::tint(m_errorLabel, UI::Color::errorTint());
    column->addWidget(m_spinner);
    column->addWidget(m_answer);
    column->addWidget(m_errorLabel);
    column->addStretch();
    scroll->setWidget(area);
    layout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    m_copy = new QPushButton(QStringLiteral("Kopieren"), this);
    m_copy->setToolTip(QStringLiteral("Antwort in die Zwischenablage kopieren"));
    m_copy->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setDefault(true);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(text()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    refresh();

    connect(m_stream, &AIStream::changed, this, &AIResultSheet::refresh);
    m_stream->run(std::move(body));
}

const QString &AIResultSheet::text() const
{
    return m_stream->state().text();
}

std::optional<QString> AIResultSheet::error() const
{
    return m_stream->state().error();
}

bool AIResultSheet::done() const
{
    return !m_stream->state().busy();
}

void AIResultSheet::refresh()
{
    m_spinner->setVisible(text().isEmpty() && !done());
    const QString shown = KeldoraKit::KeldoAI::splitActions(text()).text;
    m_answer->setMarkdown(shown);
    m_errorLabel->setText(error() ? QStringLiteral("⚠ ") + *error() : QString());
    m_errorLabel->setVisible(error().has_value());
    m_copy->setEnabled(done());
}

} // namespace Keldora
