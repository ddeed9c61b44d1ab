#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace KeldoraKit {

// The inline styles of a run of news text.
enum class InlineIntent {
    emphasized = 0x1,
    stronglyEmphasized = 0x2,
    code = 0x4,
    strikethrough = 0x8,
};
Q_DECLARE_FLAGS(InlineIntents, InlineIntent)

// Characters that share one style and one optional link.
struct StyledRun {
    QString text;
    InlineIntents intents;
    std::optional<QUrl> link;

    bool sameStyle(const StyledRun &other) const { return intents == other.intents && link == other.link; }
    friend bool operator==(const StyledRun &, const StyledRun &) = default;
};

// A text made of styled runs. Runs are kept merged: no run is empty, and no two neighbours share a
// style, so equal texts have equal runs.
class StyledText {
public:
    StyledText() = default;
    // One run of plain text.
    explicit StyledText(QString plain);

    const QList<StyledRun> &runs() const { return m_runs; }
    bool isEmpty() const { return m_runs.isEmpty(); }
    QString plainText() const;
    // The last character, or none when the text is empty.
    std::optional<QChar> lastCharacter() const;

    void append(StyledRun run);
    // Removes `count` characters from the start.
    void removeFirst(qsizetype count);
    // Removes the characters in `characters` from both ends.
    void trim(QStringView characters);

    friend bool operator==(const StyledText &, const StyledText &) = default;

private:
    QList<StyledRun> m_runs;
};

// One block of a news item's body, laid out one below the other.
struct NewsBlock {
    enum class Kind { heading, paragraph, bullet };

    Kind kind = Kind::paragraph;
    StyledText text;
    // A bullet's position in an ordered list, from 1; none for every other block.
    std::optional<qint64> number;

    static NewsBlock heading(StyledText text) { return {Kind::heading, std::move(text), std::nullopt}; }
    static NewsBlock paragraph(StyledText text) { return {Kind::paragraph, std::move(text), std::nullopt}; }
    static NewsBlock bullet(StyledText text, std::optional<qint64> number = std::nullopt)
    {
        return {Kind::bullet, std::move(text), number};
    }

    friend bool operator==(const NewsBlock &, const NewsBlock &) = default;
};

} // namespace KeldoraKit

Q_DECLARE_OPERATORS_FOR_FLAGS(KeldoraKit::InlineIntents)
