#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace KeldoraKit {
struct Meta;
}

namespace Keldora {

struct ProjectPage;

// What the notices between a project's header and its tabs say: calendar entries on the requested
// date (or, in an early stage, that the date is free), and why a lost project was lost.
namespace ProjectNotices {

struct DateNotice {
    enum class Kind { conflict, free };
    Kind kind;
    QString title;
    // A conflict: one line per calendar entry, in the order of the reader's clock; the free date: one sentence.
    QStringList lines;

    friend bool operator==(const DateNotice &, const DateNotice &) = default;
};

struct LostNotice {
    QString title;
    std::optional<QString> note; // present and not empty

    friend bool operator==(const LostNotice &, const LostNotice &) = default;
};

// "• „Title“ (5.3.2025, 10:00 · aus externem Kalender)".
QString conflictLine(const QString &title, const QString &when, bool external);

std::optional<DateNotice> dateNotice(const ProjectPage &page);
// `meta` gives the reasons' labels; without it the raw key shows.
std::optional<LostNotice> lostNotice(const ProjectPage &page, const KeldoraKit::Meta *meta);

} // namespace ProjectNotices

} // namespace Keldora
