#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace Keldora {

class LoginModel;

namespace UI {
class RemoteIconCache;
}

// The sign-in screen: shows a LoginModel and hands the user's input and presses to it. The Google
// button's logo comes from the server through `icons` (none: no logo).
class LoginView : public QWidget {
    Q_OBJECT

public:
    explicit LoginView(LoginModel *model, UI::RemoteIconCache *icons = nullptr, QWidget *parent = nullptr);

private:
    void render();

    LoginModel *m_model;
    QLabel *m_subtitle;
    QStackedWidget *m_forms;
    QLineEdit *m_email;
    QLineEdit *m_password;
    QPushButton *m_signIn;
    QLineEdit *m_code;
    QPushButton *m_verify;
    QPushButton *m_resend;
    QWidget *m_errorRow;
    QLabel *m_errorSymbol;
    QLabel *m_error;
    QWidget *m_browserWait;
    QLabel *m_browserWaitNote;
    QWidget *m_providers;
    QList<QPushButton *> m_providerButtons;
};

} // namespace Keldora
