#pragma once

#include "Sheets/EditSheets/ContactChoice.h"
#include "Sheets/ChosenRecord.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace Keldora {

namespace UI {
class ElidedLabel;
class ScreenContext;
} // namespace UI

// The contact picker of the sheets: typing two characters or more searches the contacts (after a
// pause of 0.25 s, up to 8 hits, in a room below the field that is kept, so that nothing below it moves
// as they come), a hit is picked with a click, "Ändern" picks another. Only the
// answer to the latest text is shown; a text that no contact has says so, a failed search shows no
// hits and says nothing. A chosen contact that went is dropped at once, the field says so (in the same
// room) and searches its text again; a hit that went is offered no longer.
class ContactSearchField : public QWidget {
    Q_OBJECT

public:
    struct Hit {
        qint64 id{};
        QString name;
        std::optional<QString> email;
    };

    static constexpr int pauseMilliseconds = 250;
    static constexpr int hitLimit = 8;
    // The hits the room below the field shows at once; it scrolls to the others.
    static constexpr int roomedHits = 4;

    explicit ContactSearchField(UI::ScreenContext &context, QWidget *parent = nullptr);

    const std::optional<ContactChoice> &selection() const { return m_selection; }
    void setSelection(std::optional<ContactChoice> selection);
    const QList<Hit> &hits() const { return m_hits; }
    QLineEdit *queryField() const { return m_query; }
    QList<QPushButton *> hitButtons() const;
    QPushButton *changeButton() const { return m_change; }
    // Says that no contact has the text searched, so that nothing can be picked; hidden otherwise.
    QLabel *noMatchNote() const { return m_noMatch; }
    // Says that the contact chosen went; hidden until then, and again once another is chosen.
    QLabel *goneNote() const { return m_goneNote; }

    // The text of a hit's row: its name, then " · " and its e-mail when it has one.
    static QString hitText(const Hit &hit);

Q_SIGNALS:
    void selectionChanged();

private:
    void queryEdited();
    QCoro::Task<> search(QString query, quint64 generation);
    void setHits(QList<Hit> hits, const QString &searched = QString());
    void showSelection();
    // Drops the contact chosen that went, says so and searches the text again.
    void drop(qint64 gone);

    QPointer<UI::ScreenContext> m_context;
    std::optional<ContactChoice> m_selection;
    QList<Hit> m_hits;
    quint64 m_generation = 0;
    QLineEdit *m_query;
    QTimer *m_pause;
    QStackedWidget *m_pages;
    QWidget *m_searching;
    QWidget *m_hitList;
    QVBoxLayout *m_hitRows;
    QLabel *m_noMatch;
    QWidget *m_chosen;
    UI::ElidedLabel *m_chosenName;
    QPushButton *m_change;
    QLabel *m_goneNote;
    ChosenRecord m_followed;
};

} // namespace Keldora
