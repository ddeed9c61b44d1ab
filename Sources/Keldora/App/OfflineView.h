#pragma once

#include <QWidget>

namespace Keldora {

// "Keine Verbindung": shown when the program starts without a server and without a stored session.
class OfflineView : public QWidget {
    Q_OBJECT

public:
    explicit OfflineView(QWidget *parent = nullptr);

Q_SIGNALS:
    void retryRequested();
};

} // namespace Keldora
