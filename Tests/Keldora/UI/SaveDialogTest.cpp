// Where a save dialog opens: in the user's documents, never in the folder the program started in.
#include "UI/WaitingFileDialog.h"

#include "Support/FileDialogCatcher.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A home folder of the test's own, with its documents.
class HomeScope {
public:
    // The initialisers read the old values before the body overwrites the variables, so the
    // destructor can put them back.
    HomeScope()
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(m_folder.path()).mkdir(QStringLiteral("Dokumente"));
        QDir(m_folder.path()).mkdir(QStringLiteral(".config"));
        // On Linux QStandardPaths looks up the documents folder in this file, with $HOME standing
        // for the home folder. Its fallback is named Documents, so a lookup that misses the file
        // gives a path other than Dokumente.
        QFile dirs(m_folder.filePath(QStringLiteral(".config/user-dirs.dirs")));
        EXPECT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
        dirs.close();
        qputenv("HOME", m_folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral(".config")).toUtf8());
    }
    ~HomeScope()
    {
        qputenv("HOME", m_home);
        // A null array means the variable was unset, so it is removed again rather than left set
        // but empty.
        m_config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString documents() const { return m_folder.filePath(QStringLiteral("Dokumente")); }

private:
    QTemporaryDir m_folder;
    QByteArray m_home;
    QByteArray m_config;
};

TEST(SaveDialog, OpensInTheUsersDocumentsWithTheProposedName)
{
    const HomeScope home;
    QWidget opener;
    opener.show();
    KeldoraTest::FileDialogCatcher catcher;
    Keldora::UI::askForFileToSave(&opener, QStringLiteral("Exportieren"), QStringLiteral("statistik.pdf"),
                                  QStringLiteral("PDF-Dateien (*.pdf)"), &opener, [](const QString &) {});
    // Runs the event loop until the catcher has a folder, for ten seconds at most; the assertion
    // stops the test before empty values are compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catcher.folder.isEmpty(); }, 10'000));
    EXPECT_EQ(catcher.folder, home.documents());
    EXPECT_EQ(catcher.files, QStringList{QDir(home.documents()).filePath(QStringLiteral("statistik.pdf"))});
}

} // namespace
