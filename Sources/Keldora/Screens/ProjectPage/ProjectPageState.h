#pragma once

#include "UI/OpenMessages.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <map>
#include <optional>

namespace Keldora {

// What a project's page remembers while it is on screen, over every reload that rebuilds its
// content: the tab, the inspector, folded cards and opened messages, what the quick forms hold and the
// choices of the document cards. A page opened anew starts from these defaults.
struct ProjectPageState {
    QString tab = QStringLiteral("details");
    bool showInspector = false;

    // Folding cards by their title (absent: as they start), and the history's messages.
    QHash<QString, bool> folds;
    UI::OpenMessages messages;

    // The quick task and note forms.
    QString taskTitle;
    bool taskHasDue = false;
    QDateTime taskDue = QDateTime::currentDateTime();
    QString noteText;

    // The new-document card, and each document card's link validity by document id.
    struct Validity {
        bool on = false;
        QDateTime until = QDateTime::currentDateTime().addDays(14);
        // Takes the stored expiry of the document's link, the first time and whenever it differs from
        // the one taken before; a choice made on the card meanwhile outlives a reload that brings the
        // same stored value again.
        void follow(const std::optional<QDateTime> &stored);

    private:
        bool m_followed = false;
        std::optional<QDateTime> m_stored;
    };
    std::optional<qint64> templateId;
    bool sendNow = false;
    Validity newDocumentValidity;
    std::map<qint64, Validity> documentValidity; // a node map: cards hold references into it
};

} // namespace Keldora
