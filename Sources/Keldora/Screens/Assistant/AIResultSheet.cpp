#include "AIResultSheet.h"

#include "App/AppModel.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/KeldoAI/KeldoAIActions.h"
#include "KeldoraKit/KeldoAI/KeldoAIStream.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QCoro::Task<> runRequest(AppModel &model, KeldoraAPI::JSONValue body, QPointer<AIResultSheet> sheet,
                         std::function<void(const KeldoraKit::KeldoAI::Event &)> onEvent,
                         std::function<void(std::optional<QString>)> onEnd)
{
    std::optional<QString> failure;
    try {
        auto streaming = KeldoraKit::KeldoAI::stream(model.network(), model.auth(), KeldoraKit::Config::server(),
                                                     std::move(body), sheet.data(), [&](const auto &event) {
                                                         if (!sheet)
                                                             return false;
                                                         onEvent(event);
                                                         return true;
                                                     });
        co_await std::move(streaming);
    } catch (...) {
        failure = KeldoraKit::errorMessage(std::current_exception());
    }
    if (sheet)
        onEnd(failure);
}

} // namespace

AIResultSheet::AIResultSheet(AppModel &model, const QString &title, KeldoraAPI::JSONValue body, QWidget *parent)
    : QDialog(parent)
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
    m_answer = new QLabel(area);
    m_answer->setObjectName(QStringLiteral("answer"));
    m_answer->setTextFormat(Qt::MarkdownText);
    m_answer->setWordWrap(true);
    m_answer->setOpenExternalLinks(false);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_errorLabel = new QLabel(area);
    m_errorLabel->setObjectName(QStringLiteral("error"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: #d70015;"));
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
    connect(m_copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(m_text); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    refresh();

    using KeldoraKit::KeldoAI::Event;
    runRequest(
        model, std::move(body), this,
        [this](const Event &event) {
            switch (event.kind) {
            case Event::Kind::delta: m_text += event.text; break;
            case Event::Kind::replace: m_text = event.text; break;
            case Event::Kind::error: m_error = event.text; break;
            case Event::Kind::sources: return;
            }
            refresh();
        },
        [this](std::optional<QString> failure) {
            if (failure)
                m_error = std::move(failure);
            m_done = true;
            refresh();
        });
}

void AIResultSheet::refresh()
{
    m_spinner->setVisible(m_text.isEmpty() && !m_done);
    const QString shown = KeldoraKit::KeldoAI::splitActions(m_text).text;
    m_answer->setText(shown);
    m_answer->setVisible(!shown.isEmpty());
    m_errorLabel->setText(m_error ? QStringLiteral("⚠ ") + *m_error : QString());
    m_errorLabel->setVisible(m_error.has_value());
    m_copy->setEnabled(m_done);
}

} // namespace Keldora
