#pragma once

#include <QDialog>
#include <QList>
#include <QString>

namespace Keldora {

// The sheet that lists keyboard shortcuts in two columns, with "Schließen" as its default button.
// It shows the list and binds no keys itself.
class ShortcutsSheet : public QDialog {
    Q_OBJECT

public:
    struct Row {
        QString label;
        QString keys; // in the written form of the shortcut list: "⌘1", "⇧⌘R"
    };

    static constexpr int fixedWidth = 420;

    explicit ShortcutsSheet(QList<Row> rows, QWidget *parent = nullptr);

    const QList<Row> &rows() const { return m_rows; }

    // The keys as this desktop names them: "⇧⌘R" is "Strg+Umschalt+R", "⌘⌫" is "Strg+Rücktaste".
    static QString desktopKeys(QStringView keys);

private:
    QList<Row> m_rows;
};

} // namespace Keldora
