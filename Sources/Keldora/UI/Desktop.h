#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace Keldora::UI {

// Hands addresses and files to the desktop (the browser, the default application of a file, the file
// manager) through one opener, which tells the user when it did not open and offers what can be done
// instead. The application runs the desktop's opener; tests install a recorder.
class Desktop {
public:
    // A recorder's answer: true when the desktop opened the address.
    using Open = std::function<bool(const QUrl &url)>;

    // The notice where an address did not open: its heading and text, and the button beside
    // "Abbrechen" that does `act` instead ("Link kopieren", say).
    struct Instead {
        QString message;
        QString informative;
        QString button;
        std::function<void()> act;
    };

    // Hands `url` to the desktop and returns at once. Where the desktop has no opener, or its opener
    // ends without having opened the address, the notice asks and runs `act` when the user chose its
    // button.
    static void openOrOffer(const QUrl &url, Instead instead);
    // The same with the notice that suits the address (`insteadOf`).
    static void open(const QUrl &url);
    // The same for the web page of a record, whose notice names the record: `record` as the heading
    // reads after "Der Link" (`linkTo`).
    static void openLinkOf(const QUrl &url, const QString &record);
    // How a link's notice names its record: "zum Formular „Anfrage“" for a kind (one that takes "zum":
    // Formular, Projekt, Kontakt, Fragebogen, Dokument) and a name, "zu „Rechnung RE-2026-0001“" for a
    // name that says its kind itself.
    static QString linkTo(const QString &name, const QString &kind = QString());
    // `open` for callers that ask whether the address was handed over: true, since the desktop's
    // answer comes later, as the notice.
    static bool start(const QUrl &url);
    // What a file offers instead: its folder shown; a folder: its path copied; a mail address or a
    // telephone number: itself copied; any other address: its link copied.
    static Instead insteadOf(const QUrl &url);
    // What a record's web page offers instead: its link copied, under a heading that names the record.
    static Instead insteadOfLinkOf(const QUrl &url, const QString &record);
    // Shows the folder of the file just written at `path`; where it cannot be shown, says where the
    // file lies and offers to copy its path.
    static void showSaved(const QString &path);

    // Replaces how addresses are opened; an empty function restores the desktop's opener.
    static void install(Open open);
};

} // namespace Keldora::UI
