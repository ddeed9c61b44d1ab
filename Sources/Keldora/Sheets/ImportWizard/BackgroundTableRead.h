#pragma once

#include "KeldoraKit/ImportTable/ImportTable.h"

#include <QFuture>
#include <QString>

#include <optional>
#include <stop_token>

namespace Keldora {

// What reading a file in the background gave: the table, or the German reason it has none.
struct TableReadOutcome {
    std::optional<KeldoraKit::ImportTable> table;
    QString failure;
    bool cancelled = false;
};

// Reads import files off the window's thread, one at a time: starting a read stops the one before,
// and the owner's end stops the last, so that no file is read on for nobody.
class BackgroundTableRead {
public:
    BackgroundTableRead() = default;
    ~BackgroundTableRead() { m_stop.request_stop(); }
    BackgroundTableRead(const BackgroundTableRead &) = delete;
    BackgroundTableRead &operator=(const BackgroundTableRead &) = delete;

    // Starts reading `path` in the thread pool; the token tells the waiting side whether this read
    // was overtaken or abandoned.
    QFuture<TableReadOutcome> start(const QString &path, std::stop_token &token);

private:
    std::stop_source m_stop;
};

} // namespace Keldora
