// Reading stored messages into the records of the messages and projects operations.
#pragma once

#include "Database.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Runtime/CodingBasics.h"

namespace KeldoraServer {

// The columns a message's summary and its whole record share, in their order; `m` is the message.
inline constexpr const char *messageHead =
    "m.id, m.project_id, m.contact_id, m.direction, m.channel, m.status, m.subject, m.from_email, m.from_name, "
    "m.from_phone, m.to_email, m.read, m.scheduled_for, m.sent_at, m.open_count, m.click_count, m.created_at";
inline constexpr int messageHeadColumns = 17;

// Fills the fields of `messageHead` into a list summary or a whole message.
template <class Record>
void readMessageHead(const Database::Statement &row, Record &record)
{
    record.id = row.integer(0);
    record.projectId = row.optionalInteger(1);
    record.contactId = row.optionalInteger(2);
    record.direction = storedEnum(row.text(3), Record::DirectionPayload::eingehend);
    record.channel = row.text(4);
    record.status = storedEnum(row.text(5), Record::StatusPayload::protokolliert);
    record.subject = row.text(6);
    record.fromEmail = row.optionalText(7);
    record.fromName = row.optionalText(8);
    record.fromPhone = row.optionalText(9);
    record.toEmail = row.optionalText(10);
    record.read = row.boolean(11);
    record.scheduledFor = storedDate(row.optionalText(12));
    record.sentAt = storedDate(row.optionalText(13));
    record.openCount = row.integer(14);
    record.clickCount = row.integer(15);
    record.createdAt = storedDate(row.text(16));
}

// Appends the files attached to `message` to its attachments, in the order they were added.
template <class Record>
void readMessageAttachments(Database &db, Record &message)
{
    auto files = db.prepare("SELECT id, name, mime_type, length(content), is_inline, content_id FROM files "
                            "WHERE message_id = ? ORDER BY id");
    files.bind(1, message.id);
    while (files.step()) {
        message.attachments.append({{.id = files.integer(0),
                                     .name = files.text(1),
                                     .mimeType = files.text(2),
                                     .sizeBytes = files.integer(3),
                                     .isInline = files.boolean(4),
                                     .contentId = files.optionalText(5)}});
    }
}

} // namespace KeldoraServer
