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
// The notes of one record that show as waiting: those the queue holds, and those it has just sent on
// until the record's notes change (with the reload that brings the stored note), so that a note
// shows without a gap of one round trip.
class WaitingNotes {
public:
    // `listed` are the ids of the record's notes as shown now.
    QStringList texts(const ScreenContext &context, const QString &owner, qint64 id, const QList<qint64> &listed);

private:
    QStringList m_queued;
    QStringList m_sent;
    QList<qint64> m_listedWhenSent;
};

// A queued note's row: its text as it was typed, and beneath it that it waits for the server.
QWidget *waitingNoteRow(const QString &text, QWidget *parent);

} // namespace Keldora::UI
