#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace Keldora::FieldDesigner {

// A labelled code to paste elsewhere, selectable, with "Kopieren", which puts it on the clipboard as
// plain text and reads "Kopiert" for 1.5 seconds.
class EmbedSnippet : public QWidget {
    Q_OBJECT

public:
    EmbedSnippet(const QString &label, QString value, QWidget *parent = nullptr);

    const QString &value() const { return m_value; }
    QPushButton *copyButton() const { return m_copy; }

private:
    QString m_value;
    QPushButton *m_copy;
};

} // namespace Keldora::FieldDesigner
