// The one opener of addresses and files: it runs the desktop's own opener, reads its exit status, and
// where it did not open tells the user and offers what can be done instead, without ever writing the
// address (and the token it may carry) to the program's error output.
#include "UI/Alerts.h"
#include "UI/Desktop.h"
#include "UI/OpenerProcess.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Keldora;

using namespace Qt::Literals::StringLiterals;

namespace {

const QUrl tokenLink(QStringLiteral("https://studio.example/angebot/geheim-7f3a9c"));

// The search path holds only a folder with fake openers for the life of the object: each named
// program writes its arguments, one a line, to "<name>.arguments" in that folder, complains on its
// error output naming them, as the desktop's openers do, and ends with its exit status.
class FakeOpeners {
public:
    explicit FakeOpeners(const QList<std::pair<QString, int>> &programs)
        : m_path(qgetenv("PATH"))
    {
        for (const auto &[name, status] : programs) {
            QFile script(m_folder.filePath(name));
            script.open(QIODevice::WriteOnly);
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n"
                                        "echo \"%2: no method available for opening '$*'\" >&2\nexit %3\n")
                             .arg(arguments(name), name)
                             .arg(status)
                             .toUtf8());
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", m_folder.path().toUtf8());
    }
    ~FakeOpeners() { qputenv("PATH", m_path); }
    FakeOpeners(const FakeOpeners &) = delete;
    FakeOpeners &operator=(const FakeOpeners &) = delete;

    // What `name` was started with; empty when it was not.
    QStringList startedWith(const QString &name) const
    {
        QFile file(arguments(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString arguments(const QString &name) const { return m_folder.filePath(name + QStringLiteral(".arguments")); }

    QTemporaryDir m_folder;
    QByteArray m_path;
};

// The program's error output (file descriptor 2) goes to a file for the life of the object.
class CapturedErrors {
public:
    CapturedErrors()
        : m_saved(dup(STDERR_FILENO))
    {
        m_file.open();
        fflush(stderr);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedErrors() { restore(); }
    CapturedErrors(const CapturedErrors &) = delete;
    CapturedErrors &operator=(const CapturedErrors &) = delete;

    QByteArray written()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved;
};

// The notices asked for the life of the object, each as its heading, text and button, answered with
// `answer`.
class AskedNotices {
public:
    explicit AskedNotices(bool answer)
    {
        UI::Alerts::installConfirm(
            [this, answer](const QString &message, const QString &informative, const QString &button) {
                asked.append(message + u'|' + informative + u'|' + button);
                return answer;
            });
    }
    ~AskedNotices() { UI::Alerts::installConfirm({}); }
    AskedNotices(const AskedNotices &) = delete;
    AskedNotices &operator=(const AskedNotices &) = delete;

    QStringList asked;
};

std::optional<bool> answerOf(const QUrl &url)
{
    std::optional<bool> opened;
    UI::OpenerProcess::run(url, [&opened](bool answer) { opened = answer; });
    return QTest::qWaitFor([&] { return opened.has_value(); }, 10'000) ? opened : std::nullopt;
}

TEST(DesktopOpener, ReadsTheExitStatusOfTheDesktopsOpener)
{
    const struct {
        const char *what;
        QList<std::pair<QString, int>> programs;
        bool opened;
        QString started;
        QStringList arguments;
    } cases[] = {
        {"xdg-open opened it",
         {{QStringLiteral("xdg-open"), 0}},
         true,
         QStringLiteral("xdg-open"),
         {tokenLink.toString()}},
        {"xdg-open found a syntax error",
         {{QStringLiteral("xdg-open"), 1}},
         false,
         QStringLiteral("xdg-open"),
         {tokenLink.toString()}},
        {"xdg-open found no handler",
         {{QStringLiteral("xdg-open"), 4}},
         false,
         QStringLiteral("xdg-open"),
         {tokenLink.toString()}},
        {"only gio, which opened it",
         {{QStringLiteral("gio"), 0}},
         true,
         QStringLiteral("gio"),
         {QStringLiteral("open"), tokenLink.toString()}},
        {"xdg-open comes before gio",
         {{QStringLiteral("xdg-open"), 4}, {QStringLiteral("gio"), 0}},
         false,
         QStringLiteral("xdg-open"),
         {tokenLink.toString()}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        const FakeOpeners openers(row.programs);
        EXPECT_EQ(answerOf(tokenLink), row.opened);
        EXPECT_EQ(openers.startedWith(row.started), row.arguments);
    }
    const FakeOpeners none({});
    EXPECT_EQ(answerOf(tokenLink), false) << "a desktop without an opener opens nothing";
}

TEST(DesktopOpener, AFileGoesByItsPath)
{
    const FakeOpeners openers({{QStringLiteral("xdg-open"), 0}});
    const QString path = QDir::temp().filePath(QStringLiteral("Zeitplan Trauung.txt"));
    EXPECT_EQ(answerOf(QUrl::fromLocalFile(path)), true);
    EXPECT_EQ(openers.startedWith(QStringLiteral("xdg-open")), QStringList{path});
}

TEST(DesktopOpener, WhatDidNotOpenIsToldInGermanWithWhatCanBeDoneInstead)
{
    const FakeOpeners openers({{QStringLiteral("xdg-open"), 4}});
    AskedNotices notices(true);
    CapturedErrors errors;
    QGuiApplication::clipboard()->clear();
    UI::Desktop::open(tokenLink);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notices.asked.isEmpty(); }, 10'000)) << "the failure was told";
    EXPECT_FALSE(errors.written().contains("geheim")) << "the token went to the error output";
    ASSERT_EQ(notices.asked.size(), 1);
    EXPECT_EQ(
        notices.asked.first(),
        QStringLiteral("Der Link kann nicht geöffnet werden|Auf diesem Rechner lässt sich kein Programm starten, "
                       "das ihn öffnet. Du kannst den Link kopieren und in deinem Browser öffnen.|Link kopieren"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), tokenLink.toString()) << "the chosen alternative was done";
}

TEST(DesktopOpener, EachKindOfAddressOffersItsOwnAlternative)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Ablauf.pdf"));
    const struct {
        QUrl url;
        QString message;
        QString button;
        QString copied; // none: the alternative hands the file's folder to the desktop
    } cases[] = {
        {QUrl::fromLocalFile(file),
         QStringLiteral("„Ablauf.pdf“ kann nicht geöffnet werden"),
         QStringLiteral("Ordner zeigen"),
         {}},
        {QUrl::fromLocalFile(folder.path()), QStringLiteral("Der Ordner kann nicht gezeigt werden"),
         QStringLiteral("Pfad kopieren"), QDir::toNativeSeparators(folder.path())},
        {QUrl(QStringLiteral("tel:+4930123456")), QStringLiteral("Die Nummer kann nicht angerufen werden"),
         QStringLiteral("Nummer kopieren"), QStringLiteral("+4930123456")},
        {QUrl(QStringLiteral("mailto:anna@example.com")), QStringLiteral("Die Adresse kann nicht geöffnet werden"),
         QStringLiteral("Adresse kopieren"), QStringLiteral("anna@example.com")},
        {QUrl(QStringLiteral("webcal://studio.example/feed.ics")),
         QStringLiteral("Der Link kann nicht geöffnet werden"), QStringLiteral("Link kopieren"),
         QStringLiteral("webcal://studio.example/feed.ics")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.url.toString().toStdString());
        const UI::Desktop::Instead instead = UI::Desktop::insteadOf(row.url);
        EXPECT_EQ(instead.message, row.message);
        EXPECT_EQ(instead.button, row.button);
        QList<QUrl> handed;
        UI::Desktop::install([&handed](const QUrl &url) {
            handed.append(url);
            return true;
        });
        QGuiApplication::clipboard()->clear();
        instead.act();
        UI::Desktop::install({});
        if (row.copied.isEmpty())
            EXPECT_EQ(handed, QList<QUrl>{QUrl::fromLocalFile(folder.path())});
        else
            EXPECT_EQ(QGuiApplication::clipboard()->text(), row.copied);
    }
}

// A record's web page that did not open is named in the notice by its kind and its name, or by its
// name alone where that says its kind; the link is what is copied.
TEST(DesktopOpener, ARecordsLinkNamesTheRecord)
{
    const QUrl page(QStringLiteral("https://studio.example/f/anfrage"));
    const struct {
        QString name;
        QString kind;
        QString message;
    } cases[] = {
        {u"Anfrage Hochzeit"_s, u"Formular"_s,
         u"Der Link zum Formular „Anfrage Hochzeit“ kann nicht geöffnet werden"_s},
        {u"Vorgespräch"_s, u"Fragebogen"_s, u"Der Link zum Fragebogen „Vorgespräch“ kann nicht geöffnet werden"_s},
        {u"Fotovertrag"_s, u"Dokument"_s, u"Der Link zum Dokument „Fotovertrag“ kann nicht geöffnet werden"_s},
        {u"Hochzeit Clara & Felix"_s, u"Projekt"_s,
         u"Der Link zum Projekt „Hochzeit Clara & Felix“ kann nicht geöffnet werden"_s},
        {u"Anna Keller"_s, u"Kontakt"_s, u"Der Link zum Kontakt „Anna Keller“ kann nicht geöffnet werden"_s},
        {u"Rechnung RE-2026-0039"_s, QString(), u"Der Link zu „Rechnung RE-2026-0039“ kann nicht geöffnet werden"_s},
        // A name is shown as it is, a placeholder of its own included.
        {u"Angebot %1"_s, QString(), u"Der Link zu „Angebot %1“ kann nicht geöffnet werden"_s},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.message.toStdString());
        const UI::Desktop::Instead instead =
            UI::Desktop::insteadOfLinkOf(page, UI::Desktop::linkTo(row.name, row.kind));
        EXPECT_EQ(instead.message, row.message);
        EXPECT_EQ(instead.informative, UI::Desktop::insteadOf(page).informative);
        EXPECT_EQ(instead.button, u"Link kopieren"_s);
        QGuiApplication::clipboard()->clear();
        instead.act();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), page.toString());
    }
}

TEST(DesktopOpener, ASavedFileWhoseFolderCannotBeShownSaysWhereItLies)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vertrag.pdf"));
    QList<QUrl> handed;
    UI::Desktop::install([&handed](const QUrl &url) {
        handed.append(url);
        return false;
    });
    AskedNotices notices(true);
    UI::Desktop::showSaved(path);
    UI::Desktop::install({});
    EXPECT_EQ(handed, QList<QUrl>{QUrl::fromLocalFile(folder.path())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.asked.isEmpty(); }, 10'000)) << "nothing was said";
    ASSERT_EQ(notices.asked.size(), 1);
    EXPECT_EQ(notices.asked.first(),
              QStringLiteral("„Vertrag.pdf“ ist gespeichert|Die Datei liegt unter „%1“; ihr Ordner "
                             "lässt sich auf diesem Rechner nicht zeigen.|Pfad kopieren")
                  .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(path));
}

} // namespace
