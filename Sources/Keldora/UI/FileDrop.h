#pragma once

#include "UI/FileDropFilter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace Keldora::UI {

class FileDropHighlight;

// Makes a widget a target for files dragged in from the file manager. While a drag of addresses
// hovers over the widget (whether or not its files will pass), a highlight with the hint covers it.
// A drop keeps the local files that pass the types (FileDropFilter::accepted) and hands them to the
// action; a drop that keeps none is refused. The object belongs to the widget; child widgets that
// accept drops themselves keep taking them.
class FileDrop : public QObject {
    Q_OBJECT

public:
    // `types`: MIME type names or whole media types ("image/*"); empty accepts every file.
    FileDrop(QWidget *target, QString hint, QStringList types, FileDropFilter::FilesAction perform);

    // A drop target that takes images only (hint "Bild loslassen"): the first dropped image goes
    // through `convert` (the field image conversion), and its text, when there is one, to `perform`.
    static FileDrop *imageDrop(QWidget *target, FileDropFilter::ImageConverter convert,
                               FileDropFilter::TextAction perform);

    const QString &hint() const { return m_hint; }
    const QStringList &types() const { return m_types; }
    // A drag of addresses hovers over the target.
    bool isTargeted() const { return m_targeted; }
    FileDropHighlight *highlight() const { return m_highlight; }

signals:
    void targetedChanged(bool targeted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTargeted(bool targeted);

    QPointer<QWidget> m_target;
    QString m_hint;
    QStringList m_types;
    FileDropFilter::FilesAction m_perform;
    FileDropHighlight *m_highlight = nullptr;
    bool m_targeted = false;
};

} // namespace Keldora::UI
