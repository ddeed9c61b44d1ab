#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Keldora::UI {

// Writes `bytes` to `path`, a place the user chose, as they are, replacing a file there only once
// everything is written: a failure leaves it as it was. Returns the German reason when that fails;
// the system's own words go to the log.
std::optional<QString> saveChosenFile(const QString &path, const QByteArray &bytes);

// Where a file dialog opens: in the user's documents, or in the downloads where there are no
// documents, or else in the home folder; never the working directory.
QString usersFolder();
// Where a save dialog proposes to put a file named `name`: in `usersFolder`.
QString proposedSavePath(const QString &name);

} // namespace Keldora::UI
