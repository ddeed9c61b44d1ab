#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

class QPainter;

namespace Keldora {

namespace UI {
class RemoteIconCache;
}

// The round initials badge of a sender (the list's rows draw it with `paint`), and the small green
// mark of a WhatsApp message.
class SenderAvatarView : public QWidget {
    Q_OBJECT

public:
    SenderAvatarView(QString label, int size, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    static void paint(QPainter &painter, const QRectF &frame, const QString &label, const QColor &under);
    // The mark's icon on the server.
    static QString whatsAppIconPath();
    // Its tooltip.
    static QString whatsAppHelp();
    // Draws the mark, with `icon` before its text where there is one, its left edge at `origin`
    // (vertically centred on it); returns its width.
    static qreal paintWhatsAppBadge(QPainter &painter, const QPointF &origin, const std::optional<QImage> &icon,
                                    const QColor &under);
    // The mark as a widget, its icon loaded through `icons`.
    static QWidget *whatsAppBadge(UI::RemoteIconCache &icons, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

} // namespace Keldora
