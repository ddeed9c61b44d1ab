#pragma once

#include <QStringList>

class QWidget;

namespace Keldora::UI {

class ScreenContext;

// The notes queued while the server is away show where they were made, marked as waiting, until the
// server has them.

// The texts of the notes queued for the record whose id the note's `owner` member names ("contactId",
// "projectId"), oldest first.
QStringList queuedNoteTexts(const ScreenContext &context, const QString &owner, qint64 id);
// A queued note's row: its text as it was typed, and beneath it that it waits for the server.
QWidget *waitingNoteRow(const QString &text, QWidget *parent);

} // namespace Keldora::UI
