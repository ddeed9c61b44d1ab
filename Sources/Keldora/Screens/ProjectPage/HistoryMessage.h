#pragma once

#include <QDateTime>
#include <QList>
#include "UI/PageParts.h"

class QToolButton;
class QVBoxLayout;

namespace Keldora {

class ProjectPageActions;

// One message of a project's history: a header line with direction, subject, date and sending
// status that opens into the body (web images held back until "Laden"), the attachments as download
// buttons and, for a sent mail, how often it was opened. Whether it is open and whether its images
// may load is kept in the page's state, so a reload keeps both; the newest message as the page first
// shows its history starts open.
class HistoryMessage : public UI::PageParts::Panel {
    Q_OBJECT

public:
    struct Message {
        qint64 id = 0;
        bool incoming = false;
        bool whatsapp = false;
        QString subject;
        QDateTime when;
        QString status;
        QString html;
        qint64 openCount = 0;
        QList<std::pair<qint64, QString>> attachments; // those not shown inside the body

        bool operator==(const Message &other) const = default;
    };

    HistoryMessage(ProjectPageActions &actions, Message message, QWidget *parent = nullptr);

    const Message &message() const { return m_message; }
    bool isOpen() const;
    void setOpen(bool open);
    QWidget *header() const { return m_header; }

protected:
    // A click anywhere on the header line opens or closes the message.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBody();

    ProjectPageActions &m_actions;
    Message m_message;
    QToolButton *m_chevron;
    QWidget *m_header;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_layout;
};

} // namespace Keldora
