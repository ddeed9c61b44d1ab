#pragma once

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace Keldora {
class SessionContext;
}

namespace Keldora::UI {
class MailView;
}

namespace Keldora::Templates {

// The import of HTML from an outside design service in three steps: the source, the pasted HTML
// with its preview (desktop or phone width), then name, key, subject and kind. "Importieren" sends
// the cut-out body to "templates.import"; a success reloads every screen and closes the sheet, a
// failure shows its message in red and keeps every field. "Abbrechen" and Escape ask before they drop
// pasted HTML.
class TemplateImportSheet : public QDialog {
    Q_OBJECT

public:
    explicit TemplateImportSheet(SessionContext &model, QWidget *parent = nullptr);

    int step() const { return m_step; }
    QString source() const;
    void setSource(const QString &source);
    void setRaw(const QString &raw);
    // Replaces the HTML with the clipboard's text, when it holds one.
    void pasteFromClipboard();
    void setMobile(bool mobile);
    void next();
    void back();
    void import();
    // Whether the import runs now.
    bool saving() const;
    QString error() const;

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *keyField() const { return m_key; }
    QLineEdit *subjectField() const { return m_subject; }
    void setKind(const QString &kind);
    QPushButton *forwardButton() const { return m_forward; }
    UI::MailView *preview() const { return m_preview; }

    void reject() override;

private:
    QWidget *buildSources();
    QWidget *buildHtml();
    QWidget *buildDetails();
    void showStep();

    QPointer<SessionContext> m_model;
    int m_step = 0;
    QString m_kind = QStringLiteral("email");

    QStackedWidget *m_steps = nullptr;
    QButtonGroup *m_sources = nullptr;
    QPlainTextEdit *m_raw = nullptr;
    UI::MailView *m_preview = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_key = nullptr;
    QLineEdit *m_subject = nullptr;
    QButtonGroup *m_kinds = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
};

// Opens the import window-modally over `parent`, deleted once closed.
TemplateImportSheet *openTemplateImport(SessionContext &model, QWidget *parent);

} // namespace Keldora::Templates
