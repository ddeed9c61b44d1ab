#pragma once

#include "UI/ContentUnavailable.h"

namespace Keldora {

// "Keine Verbindung": shown when the program starts without a server and without a stored session;
// its button asks for another restore.
class OfflineView : public UI::ContentUnavailable {
    Q_OBJECT

public:
    explicit OfflineView(QWidget *parent = nullptr);

Q_SIGNALS:
    void retryRequested();
};

} // namespace Keldora
