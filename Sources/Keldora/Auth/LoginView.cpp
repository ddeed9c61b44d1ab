#include "LoginView.h"

#include "Auth/LoginModel.h"
#include "UI/AppSymbol.h"
#include "UI/KeptRoom.h"
#include "UI/RemoteIconCache.h"
#include "UI/SmallViews.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QPushButton *linkButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

constexpr int providerIconSize = 16;

// A provider button's symbol: the platform's for Apple, the server's logo for Google.
void showProviderIcon(QPushButton *button, const QString &provider, UI::RemoteIconCache *icons)
{
    button->setIconSize(QSize(providerIconSize, providerIconSize));
    if (provider == u"apple") {
        button->setIcon(
            UI::AppSymbol::icon(QStringLiteral("apple.logo"), providerIconSize, {QPalette::ButtonText, button}));
        return;
    }
    if (!icons)
        return;
    auto loading = icons->image(QStringLiteral("/icons/integrations/google.png"));
    QCoro::connect(std::move(loading), button, [button](std::optional<QImage> image) {
        if (image)
            button->setIcon(QPixmap::fromImage(
                image->scaled(providerIconSize, providerIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
}

} // namespace

LoginView::LoginView(LoginModel *model, UI::RemoteIconCache *icons, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *column = new QWidget(this);
    column->setFixedWidth(380);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(40, 40, 40, 40);
    stack->setSpacing(22);

    auto *icon = new QLabel(column);
    icon->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(QStringLiteral("keldora"), column);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    m_subtitle = new QLabel(column);
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    m_subtitle->setForegroundRole(QPalette::PlaceholderText);
    auto *header = new QVBoxLayout;
    header->setSpacing(8);
    header->addWidget(icon);
    header->addWidget(title);
    header->addWidget(m_subtitle);
    stack->addLayout(header);

    m_forms = new QStackedWidget(column);
    auto *credentials = new QWidget(m_forms);
    auto *credentialsLayout = new QFormLayout(credentials);
    m_email = new QLineEdit(credentials);
    m_email->setObjectName(QStringLiteral("email"));
    m_password = new QLineEdit(credentials);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    credentialsLayout->addRow(QStringLiteral("E-Mail"), m_email);
    credentialsLayout->addRow(QStringLiteral("Passwort"), m_password);
    m_signIn = new QPushButton(QStringLiteral("Anmelden"), credentials);
    m_signIn->setObjectName(QStringLiteral("signIn"));
    m_signIn->setDefault(true);
    credentialsLayout->addRow(m_signIn);
    m_forms->addWidget(credentials);

    auto *secondFactor = new QWidget(m_forms);
    auto *factorLayout = new QVBoxLayout(secondFactor);
    factorLayout->setSpacing(12);
    m_code = new QLineEdit(secondFactor);
    m_code->setObjectName(QStringLiteral("code"));
    m_code->setPlaceholderText(QStringLiteral("Code"));
    m_code->setAlignment(Qt::AlignCenter);
    QFont codeFont = m_code->font();
    codeFont.setPointSizeF(codeFont.pointSizeF() * 1.4);
    codeFont.setStyleHint(QFont::Monospace);
    m_code->setFont(codeFont);
    m_verify = new QPushButton(QStringLiteral("Bestätigen"), secondFactor);
    m_verify->setDefault(true);
    m_resend = linkButton(QStringLiteral("Code erneut senden"), secondFactor);
    auto *back = linkButton(QStringLiteral("Zurück"), secondFactor);
    auto *links = new QHBoxLayout;
    links->addWidget(m_resend);
    links->addStretch();
    links->addWidget(back);
    factorLayout->addWidget(m_code);
    factorLayout->addWidget(m_verify);
    factorLayout->addLayout(links);
    m_forms->addWidget(secondFactor);
    stack->addWidget(m_forms);

    m_errorRow = new QWidget(column);
    auto *errorRow = new QHBoxLayout(m_errorRow);
    errorRow->setContentsMargins(0, 0, 0, 0);
    auto *errorSymbol = new QLabel(m_errorRow);
    errorSymbol->setObjectName(QStringLiteral("errorSymbol"));
    errorSymbol->setPixmap(
        UI::AppSymbol::pixmap(QStringLiteral("exclamationmark.circle.fill"), 12, Qt::red, devicePixelRatioF()));
    errorSymbol->setAlignment(Qt::AlignTop);
    m_error = UI::plainLabel(QString(), m_errorRow);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setWordWrap(true);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, Qt::red);
    m_error->setPalette(errorPalette);
    errorRow->addWidget(errorSymbol, 0, Qt::AlignTop);
    errorRow->addWidget(m_error, 1);
    // The row keeps room for an error of two lines, shown or not, so that nothing above or below it
    // moves as one comes or goes; the symbol keeps its place beside an empty text.
    m_errorRow->setMinimumHeight(2 * m_error->fontMetrics().lineSpacing());
    QSizePolicy symbolPlace = errorSymbol->sizePolicy();
    symbolPlace.setRetainSizeWhenHidden(true);
    errorSymbol->setSizePolicy(symbolPlace);
    m_errorSymbol = errorSymbol;
    stack->addWidget(m_errorRow);

    m_browserWait = new QWidget(column);
    m_browserWait->setObjectName(QStringLiteral("browserWait"));
    auto *browserWait = new QHBoxLayout(m_browserWait);
    browserWait->setContentsMargins(0, 0, 0, 0);
    m_browserWaitNote = new QLabel(m_browserWait);
    m_browserWaitNote->setWordWrap(true);
    m_browserWaitNote->setForegroundRole(QPalette::PlaceholderText);
    auto *cancelWait = linkButton(QStringLiteral("Abbrechen"), m_browserWait);
    cancelWait->setObjectName(QStringLiteral("cancelBrowser"));
    browserWait->addWidget(m_browserWaitNote, 1);
    browserWait->addWidget(cancelWait);
    // Like the error's row, the wait's keeps room while it is hidden, for the three lines its note
    // takes beside "Abbrechen", so that the provider buttons below do not move under the pointer as
    // the wait begins and ends.
    m_browserWait->setMinimumHeight(3 * m_browserWaitNote->fontMetrics().lineSpacing());
    UI::keepRoomWhileHidden(*m_browserWait);
    stack->addWidget(m_browserWait);
    connect(cancelWait, &QPushButton::clicked, this, [this] { m_model->cancelBrowser(); });

    m_providers = new QWidget(column);
    auto *providers = new QHBoxLayout(m_providers);
    providers->setContentsMargins(0, 0, 0, 0);
    providers->setSpacing(10);
    for (const auto &[key, text] : {std::pair{QStringLiteral("google"), QStringLiteral("Mit Google")},
                                    std::pair{QStringLiteral("apple"), QStringLiteral("Mit Apple")}}) {
        auto *button = new QPushButton(text, m_providers);
        button->setObjectName(key);
        showProviderIcon(button, key, icons);
        connect(button, &QPushButton::clicked, this, [this, provider = key] { m_model->oauth(provider); });
        providers->addWidget(button);
        m_providerButtons.append(button);
    }
    stack->addWidget(m_providers);

    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch();

    connect(m_email, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model->email = text;
        render();
    });
    connect(m_password, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model->password = text;
        render();
    });
    connect(m_code, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model->code = text;
        render();
    });
    const auto signIn = [this] {
        if (m_model->canSignIn())
            m_model->signIn();
    };
    connect(m_signIn, &QPushButton::clicked, this, signIn);
    // Return in "E-Mail" signs in once the form is complete, else moves on to "Passwort".
    connect(m_email, &QLineEdit::returnPressed, this, [this, signIn] {
        if (m_model->canSignIn())
            signIn();
        else
            m_password->setFocus();
    });
    connect(m_password, &QLineEdit::returnPressed, this, signIn);
    const auto verify = [this] {
        if (m_model->canVerify())
            m_model->verify();
    };
    connect(m_verify, &QPushButton::clicked, this, verify);
    connect(m_code, &QLineEdit::returnPressed, this, verify);
    connect(m_resend, &QPushButton::clicked, this, [this] { m_model->resend(); });
    connect(back, &QPushButton::clicked, this, [this] { m_model->back(); });
    connect(m_model, &LoginModel::changed, this, &LoginView::render);
    render();
}

void LoginView::render()
{
    m_subtitle->setText(m_model->subtitle());
    m_forms->setCurrentIndex(m_model->mfa() ? 1 : 0);
    if (m_code->text() != m_model->code)
        m_code->setText(m_model->code);
    m_signIn->setEnabled(m_model->canSignIn());
    m_verify->setEnabled(m_model->canVerify());
    m_resend->setVisible(m_model->showsResend());
    m_errorSymbol->setVisible(m_model->error().has_value());
    m_error->setText(m_model->error().value_or(QString()));
    m_browserWait->setVisible(m_model->waitsForBrowser());
    if (m_model->waitsForBrowser())
        m_browserWaitNote->setText(m_model->browserWaitNote());
    m_providers->setVisible(m_model->showsProviders());
    for (QPushButton *button : m_providerButtons)
        button->setEnabled(!m_model->isBusy());
}

} // namespace Keldora
