#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class Client;

namespace Keldora {

// A prepared mail draft as its sheet edits it: the subject and plain-text body as loaded, and as
// edited now.
struct DraftEdit {
    struct Loaded {
        QString subject;
        QString body;
        QString recipient; // the address, else the contact's name, else empty
        std::optional<QString> html; // the stored HTML body
    };

    qint64 id{};
    std::optional<Loaded> loaded;
    QString subject;
    QString text;

    // Something to save: loaded, and the subject or the text differs from it.
    bool changed() const;
    // The HTML body to store: the stored one while the text is as loaded (an edit of the subject alone
    // keeps its formatting), else the text made HTML.
    QString html() const;
};

// The draft as stored; none when it cannot be read.
QCoro::Task<std::optional<DraftEdit::Loaded>> loadDraft(Client &api, qint64 id);
// Saves the subject and the text (as HTML) when they changed; nothing otherwise.
QCoro::Task<> updateDraft(Client &api, DraftEdit edit);
// Saves the changes first, then sends; a failed save sends nothing.
QCoro::Task<> sendDraft(Client &api, DraftEdit edit);
QCoro::Task<> discardDraft(Client &api, qint64 id);

} // namespace Keldora
