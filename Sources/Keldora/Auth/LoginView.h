#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace Keldora {

class LoginModel;

// The sign-in screen: shows a LoginModel and hands the user's input and presses to it.
class LoginView : public QWidget {
    Q_OBJECT

public:
    explicit LoginView(LoginModel *model, QWidget *parent = nullptr);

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
    QLabel *m_error;
    QWidget *m_browserWait;
    QLabel *m_browserWaitNote;
    QWidget *m_providers;
    QList<QPushButton *> m_providerButtons;
};

} // namespace Keldora
