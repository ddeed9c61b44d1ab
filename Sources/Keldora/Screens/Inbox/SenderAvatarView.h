#pragma once

#include <QWidget>

class QPainter;

namespace Keldora {

// The round initials badge of a sender (the list's rows draw it with `paint`), and the small green
// mark of a WhatsApp message.
class SenderAvatarView : public QWidget {
    Q_OBJECT

public:
    SenderAvatarView(QString label, int size, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    static void paint(QPainter &painter, const QRectF &frame, const QString &label);
    // Draws the mark with its left edge at `origin` (vertically centred on it); returns its width.
    static qreal paintWhatsAppBadge(QPainter &painter, const QPointF &origin);
    static QWidget *whatsAppBadge(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

} // namespace Keldora
