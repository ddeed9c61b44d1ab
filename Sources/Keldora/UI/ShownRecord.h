#pragma once

#include "UI/RemovedRecords.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;

namespace Keldora::UI {

class KeptNotice;
class ScreenContext;

// While it lives, `view` shows `record` (a page, a sheet, a picker's choice, a menu): it is registered
// with the context's `RemovedRecords`, which tells `gone` once the record went, at once when it is
// known gone already. A view that reads its record after every change of its kind itself (a page's
// reload) says so with `Follow::byItsReads`; any other is read by the source after such a change.
// What `gone` does is the view's own, by the rule that holds for every view: it says so at once
// (`goneText`), offers nothing that acts on the record (`withdraw`), and keeps what the user typed.
class ShownRecord {
public:
    enum class Follow { bySource, byItsReads };

    ShownRecord(ScreenContext &context, QWidget &view, RecordRef record, std::function<void()> gone,
                Follow follow = Follow::bySource);
    ~ShownRecord();
    ShownRecord(const ShownRecord &) = delete;
    ShownRecord &operator=(const ShownRecord &) = delete;

    const RecordRef &record() const { return m_record; }
    QWidget *view() const { return m_view; }
    Follow follow() const { return m_follow; }
    bool isGone() const { return m_gone; }
    // How the source reads this record after a change of its kind, where no read of one record of the
    // kind tells (an appointment is read among its day's); it must not refer to the view.
    void readBy(RemovedRecords::Probe read) { m_read = std::move(read); }

private:
    friend class RemovedRecords;
    void tell();

    QPointer<RemovedRecords> m_source;
    QPointer<QWidget> m_view;
    RecordRef m_record;
    std::function<void()> m_onGone;
    RemovedRecords::Probe m_read;
    Follow m_follow;
    bool m_gone = false;
};

// A record page's share of the rule: `page` shows `record` and reads it at each of its reloads; once
// it went, a notice at the top of `layout` says so and everything else of the page is withdrawn.
std::unique_ptr<ShownRecord> followOnPage(ScreenContext &context, QWidget &page, QBoxLayout &layout, RecordRef record);

// The line that says a record went, hidden (and taking no room) until `sayGone` shows it.
QLabel *goneNotice(QWidget *parent);
// The same in a sheet that shows a record of `kind`: hidden, it keeps the room of what it will say, so
// that nothing of the sheet moves as it comes.
KeptNotice *goneNoticeKeepingRoom(const QString &kind, QWidget *parent);
void sayGone(QLabel &notice, const RecordRef &record);

// "Dieses Projekt wurde inzwischen anderswo gelöscht." and its like for each kind.
QString goneText(const QString &kind);
// "Das gewählte Projekt wurde inzwischen anderswo gelöscht.": a picker's choice that went.
QString goneChoiceText(const QString &kind);

// Offers nothing of `part` any more: it and all within it are disabled, their text kept as typed, and
// so is what is added to it later. What is marked `keepThroughRemoval` (a sheet's "Abbrechen", the
// notice that says the record went) stays as it is, and a scroll area still scrolls its withdrawn content.
void withdraw(QWidget &part);
void keepThroughRemoval(QWidget &widget);
bool keptThroughRemoval(const QWidget &widget);

} // namespace Keldora::UI
