#pragma once

// What the tests of the settings window share: a model signed in as one of the demo's people, the
// prompts and questions answered from the test, an authenticator code made independently of the
// server, and finding the panes' controls.
#include "../ApplicationModel/SignedInAs.h"
#include "../Screens/ScreenTestSupport.h"
#include "Support/Await.h"
#include "Support/StandInServer.h"

#include "UI/Alerts.h"
#include "UI/Loadable.h"
#include "UI/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageAuthenticationCode>
#include <QTest>
#include <QToolButton>

namespace KeldoraTest {

// Prompts answered in order from a list (nothing once it is empty), every question with its title
// kept; destructive questions answered yes.
class Answers {
public:
    explicit Answers(QStringList answers = {})
        : m_answers(std::move(answers))
    {
        Keldora::UI::Prompts::install([this](const Keldora::UI::Prompts::Question &question) -> std::optional<QString> {
            asked.append(question.title);
            if (m_answers.isEmpty())
                return std::nullopt;
            return m_answers.takeFirst();
        });
        Keldora::UI::Alerts::installConfirm([this](const QString &message, const QString &, const QString &) {
            confirmed.append(message);
            return true;
        });
    }
    ~Answers()
    {
        Keldora::UI::Prompts::install({});
        Keldora::UI::Alerts::installConfirm({});
    }
    Answers(const Answers &) = delete;
    Answers &operator=(const Answers &) = delete;

    void give(QStringList answers) { m_answers = std::move(answers); }

    QStringList asked;
    QStringList confirmed;

private:
    QStringList m_answers;
};

// The authenticator code of a Base32 key at a time (RFC 6238: HMAC-SHA1, 30 seconds, six digits),
// written here apart from the server's.
inline QString authenticatorCode(const QString &base32Key, qint64 unixSeconds)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QByteArray key;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : base32Key.toUpper()) {
        const qsizetype value = alphabet.indexOf(c);
        if (value < 0)
            continue;
        buffer = (buffer << 5) | quint32(value);
        bits += 5;
        if (bits >= 8) {
            key.append(char((buffer >> (bits - 8)) & 0xFF));
            bits -= 8;
        }
    }
    const quint64 counter = quint64(unixSeconds) / 30;
    QByteArray message(8, '\0');
    for (int at = 0; at < 8; ++at)
        message[7 - at] = char((counter >> (8 * at)) & 0xFF);
    const QByteArray mac = QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1);
    const int offset = mac[19] & 0x0F;
    const quint32 number = (quint32(mac[offset] & 0x7F) << 24) | (quint32(quint8(mac[offset + 1])) << 16)
        | (quint32(quint8(mac[offset + 2])) << 8) | quint32(quint8(mac[offset + 3]));
    return QStringLiteral("%1").arg(number % 1'000'000, 6, 10, QLatin1Char('0'));
}

// The first button under `root` with the text `text` (the `index`-th of them).
inline QAbstractButton *buttonNamed(QWidget &root, const QString &text, int index = 0)
{
    for (QAbstractButton *button : root.findChildren<QAbstractButton *>()) {
        if (button->text() == text && index-- == 0)
            return button;
    }
    return nullptr;
}

// The entry `entry` of the actions menu named "Aktionen für <name>".
inline QAction *menuEntry(QWidget &root, const QString &name, const QString &entry)
{
    for (QToolButton *button : root.findChildren<QToolButton *>()) {
        if (button->accessibleName() != QStringLiteral("Aktionen für ") + name || !button->menu())
            continue;
        for (QAction *action : button->menu()->actions()) {
            if (action->text() == entry)
                return action;
        }
    }
    return nullptr;
}

// The visible top-level window of type T (an opened sheet), or none.
template <class T>
T *shownWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Whether `root` shows a label with exactly `text`.
inline bool showsLabel(QWidget &root, const QString &text)
{
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

// Waits until the loading wrapper inside `pane` shows its content.
inline bool contentShown(QWidget &pane)
{
    return QTest::qWaitFor(
        [&pane] {
            const auto *loader = pane.findChild<Keldora::UI::LoadableBase *>();
            return loader && loader->showing() == Keldora::UI::LoadableBase::Showing::content;
        },
        10'000);
}

} // namespace KeldoraTest
