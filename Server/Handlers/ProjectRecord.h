#pragma once

#include "Database.h"
#include "Handlers/Rows.h"

namespace KeldoraServer {

// The columns of a project's main data, in the order `readProjectSummary` takes them, over a table
// named p.
inline constexpr char projectSummaryColumns[] =
    "p.id, p.contact_id, p.title, p.category, p.status, p.event_date, p.location, p.price_cents, p.created_at, "
    "p.updated_at";
inline constexpr int projectSummaryColumnCount = 10;

// Fills the main data of any record that carries it (the summary, a list row, the project page)
// from the columns of `projectSummaryColumns`, the first at 0.
template <class Record>
void readProjectSummary(const Database::Statement &row, Record &project)
{
    project.id = row.integer(0);
    project.contactId = row.integer(1);
    project.title = row.text(2);
    project.category = row.text(3);
    project.status = row.text(4);
    project.eventDate = storedDate(row.optionalText(5));
    project.location = row.optionalText(6);
    project.priceCents = row.optionalInteger(7);
    project.createdAt = storedDate(row.text(8));
    project.updatedAt = storedDate(row.text(9));
}

} // namespace KeldoraServer
