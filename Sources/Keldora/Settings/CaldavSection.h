#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace Keldora {

class SessionContext;
struct CaldavForm;

// The rows of the CalDAV account: server, user, password, the calendar (typed, or picked from what
// the last test found), the switch, and "Verbindung testen", "Speichern" and "Jetzt abgleichen".
class CaldavSection : public QWidget {
    Q_OBJECT

public:
    CaldavSection(SessionContext &model, std::shared_ptr<CaldavForm> form, bool hasAccount, bool hasPassword,
                  QWidget *parent = nullptr);

    QLineEdit *serverField() const { return m_server; }
    QLineEdit *userField() const { return m_user; }
    QLineEdit *passwordField() const { return m_password; }
    QLineEdit *calendarField() const { return m_calendarField; }
    QComboBox *calendarPicker() const { return m_calendarPicker; }
    QPushButton *testButton() const { return m_test; }
    QPushButton *saveButton() const { return m_save; }

    // Asks the server whether it can sign in with what is typed, and offers the calendars it found.
    void test();
    void save();

private:
    void showCalendars();
    void showButtons();

    SessionContext &m_model;
    std::shared_ptr<CaldavForm> m_form;
    QLineEdit *m_server;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QStackedWidget *m_calendar;
    QLineEdit *m_calendarField;
    QComboBox *m_calendarPicker;
    QCheckBox *m_enabled;
    QPushButton *m_test;
    QPushButton *m_save;
};

} // namespace Keldora
