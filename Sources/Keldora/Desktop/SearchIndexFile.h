#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's private search index of the studio's records, which the desktop's search asks: one
// SQLite file with full-text search, readable by its owner alone (0600 in a 0700 folder). Each call
// opens the file, does its work in one transaction and closes it again, so that nothing stays locked;
// a failure leaves the file as it was and answers false or an empty list.
namespace Keldora::Desktop {

struct SearchEntry {
    // The kind and the record's id: "project:12", "contact:7", "appointment:crm:3", "task:4", "invoice:9".
    QString id;
    QString title;
    QString subtitle;
    QString symbol;
    QString description;
    QStringList keywords;
    friend bool operator==(const SearchEntry &, const SearchEntry &) = default;
};

class SearchIndexFile {
public:
    // The index in the user's data folder.
    static QString defaultPath();

    explicit SearchIndexFile(QString path = defaultPath());

    const QString &path() const { return m_path; }
    // Replaces every entry with `entries`, all or nothing.
    bool replaceAll(const QList<SearchEntry> &entries) const;
    // Removes every entry.
    bool clear() const;
    // The entries that hold every term at the start of a word of their title, description or keywords,
    // those that hold them in the title first, at most `limit`.
    QList<SearchEntry> search(const QStringList &terms, int limit) const;
    // The entries of `ids`, in that order; ids that are not indexed are left out.
    QList<SearchEntry> entries(const QStringList &ids) const;
    qsizetype count() const;

private:
    QString m_path;
};

} // namespace Keldora::Desktop
