#pragma once

#include "Screens/Compose/ComposeState.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace Keldora {

namespace UI {
class ScreenContext;
}

// The composer's state and its work with the server: preparing it from the request (templates, the
// message answered), the recipient search, templates, uploads, the send and the assistant's help.
// A failure of a user's action shows an alert and keeps everything typed; a failure of the
// preparation or the search stays silent.
class ComposeModel : public QObject {
    Q_OBJECT

public:
    struct Template {
        qint64 id = 0;
        QString name;
    };
    struct ContactHit {
        qint64 id = 0;
        QString name;
        std::optional<QString> email;
    };
    // Uploads one file and answers the server's record of it.
    using Upload = std::function<QCoro::Task<QByteArray>(QString filePath)>;
    // Runs one request of the assistant to its end: the answer text, trimmed.
    using AssistantText = std::function<QCoro::Task<QString>(KeldoraAPI::JSONValue body)>;

    ComposeModel(UI::ScreenContext &context, ComposeRequest request, Upload upload, AssistantText assistant,
                 QDateTime now = QDateTime::currentDateTimeUtc(), QObject *parent = nullptr);

    const ComposeState &state() const { return m_state; }
    // The context it was made over; null once that went.
    UI::ScreenContext *context() const;
    // The message a reply answers went: nothing can be sent any more, what was written stays.
    void originalWent();
    // The user wrote, chose a template, let the assistant write or changed the attachments, and the
    // mail has not been sent.
    bool hasUnsentEdits() const;
    const QList<Template> &templates() const { return m_templates; }
    const QString &contactQuery() const { return m_contactQuery; }
    const QList<ContactHit> &contactHits() const { return m_hits; }
    // The hits with an address, at most 6.
    QList<ContactHit> shownHits() const;
    bool searching() const { return m_search.isActive() || m_searches > 0; }

    // Loads the templates, then fills in what the request names.
    QCoro::Task<> prepare();
    // A new search after 0.25 s; fewer than 2 characters empty the hits at once.
    void setContactQuery(const QString &query);
    void chooseRecipient(const ContactHit &hit);
    void clearRecipient();
    void setSubject(const QString &subject);
    // An edit of the text: the template's formatting is dropped.
    void editText(const QString &text);
    void setSchedule(bool schedule);
    void setScheduledFor(const QDateTime &when);

    QCoro::Task<> applyTemplate(qint64 templateId);
    // Uploads the files one after the other; a failed one is told and skipped.
    QCoro::Task<> attach(QStringList filePaths);
    void removeAttachment(qint64 id);
    // Sends once; success reloads every screen and asks to close the composer.
    QCoro::Task<> send();

    // The assistant replaces the text (an empty answer never does) or suggests the subject.
    QCoro::Task<> assist(KeldoraAPI::JSONValue body);
    QCoro::Task<> suggestSubject();

Q_SIGNALS:
    void changed();
    void hitsChanged();
    void closeRequested();

private:
    QCoro::Task<> search(quint64 run);
    void edited();
    // Runs one request of the assistant and hands a non-empty answer to `adopt`.
    QCoro::Task<> ask(KeldoraAPI::JSONValue body, std::function<void(const QString &)> adopt);

    QPointer<UI::ScreenContext> m_context;
    QString m_sendName;
    ComposeState m_state;
    Upload m_upload;
    AssistantText m_assistant;
    QList<Template> m_templates;
    QString m_contactQuery;
    QList<ContactHit> m_hits;
    QTimer m_search;
    quint64 m_searchRun = 0;
    int m_searches = 0;
    bool m_edited = false;
};

} // namespace Keldora
