#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace Keldora {

namespace UI {
class ScreenContext;
}

namespace UI {
class MailView;
class RichTextField;
} // namespace UI

// The signature as the editor holds it: its HTML and whether the visual editor or the source shows.
// The e-mail pane keeps it over reloads of the settings.
struct SignatureState {
    QString html;
    bool source = false;
};

// The studio's e-mail signature: a visual editor, or the HTML source beside a live preview, both on
// the same HTML; "Speichern" sends it and shows "Gespeichert ✓" for two seconds.
class SignatureEditor : public QWidget {
    Q_OBJECT

public:
    SignatureEditor(UI::ScreenContext &model, std::shared_ptr<SignatureState> state, QWidget *parent = nullptr);

    const SignatureState &state() const { return *m_state; }
    QTabBar *modeControl() const { return m_mode; }
    QPlainTextEdit *sourceField() const { return m_source; }
    UI::RichTextField *richField() const { return m_rich; }
    QLabel *emptyPreview() const { return m_empty; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *savedNote() const { return m_saved; }

    void save();

private:
    void showMode();
    void showPreview();

    UI::ScreenContext &m_model;
    std::shared_ptr<SignatureState> m_state;
    QTabBar *m_mode;
    QStackedWidget *m_area;
    UI::RichTextField *m_rich;
    QPlainTextEdit *m_source;
    QStackedWidget *m_preview;
    QLabel *m_empty;
    UI::MailView *m_web = nullptr;
    QPushButton *m_save;
    QLabel *m_saved;
};

} // namespace Keldora
