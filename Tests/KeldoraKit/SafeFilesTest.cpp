// Files named from outside: they stay in their folder, never replace what is there, and the folder
// of opened files belongs to its user alone.
#include "KeldoraKit/Models.h"
#include "KeldoraKit/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace KeldoraKit;

namespace {

TEST(SafeFiles, NamesCannotLeaveTheirFolder)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Vertrag.pdf", "Vertrag.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Users\\x\\Angebot.pdf", "Angebot.pdf"},
        {"ordner/", "Datei"},
        {"..", "Datei"},
        {"", "Datei"},
        {"Ab\nlauf.txt", "Ablauf.txt"},
    };
    for (const auto &[given, safe] : cases)
        EXPECT_EQ(SafeFiles::safeName(QString::fromUtf8(given)), QString::fromUtf8(safe)) << given;
}

TEST(SafeFiles, AClashGetsTheNextFreeName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = SafeFiles::writeNew(folder.path(), QStringLiteral("Vertrag.pdf"), "eins");
    const QString second = SafeFiles::writeNew(folder.path(), QStringLiteral("../Vertrag.pdf"), "zwei");
    const QString third = SafeFiles::writeNew(folder.path(), QStringLiteral("Vertrag.pdf"), "drei");
    const QString bare = SafeFiles::writeNew(folder.path(), QStringLiteral("Notiz"), "x");
    const QString bareAgain = SafeFiles::writeNew(folder.path(), QStringLiteral("Notiz"), "y");
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Vertrag.pdf"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Vertrag (1).pdf"));
    EXPECT_EQ(QFileInfo(third).fileName(), QStringLiteral("Vertrag (2).pdf"));
    EXPECT_EQ(QFileInfo(bareAgain).fileName(), QStringLiteral("Notiz (1)"));
    EXPECT_EQ(QFileInfo(bare).absolutePath(), QDir(folder.path()).absolutePath());
    QFile kept(first);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "eins") << "the first file is never written over";
}

TEST(SafeFiles, ALinkInTheWayIsNeverFollowed)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("ziel.txt"));
    ASSERT_TRUE(QFile::link(target, QDir(folder.path()).filePath(QStringLiteral("ziel.txt"))));
    const QString written = SafeFiles::writeNew(folder.path(), QStringLiteral("ziel.txt"), "neu");
    EXPECT_EQ(QFileInfo(written).fileName(), QStringLiteral("ziel (1).txt"));
    EXPECT_FALSE(QFileInfo::exists(target)) << "nothing was written through the link";
}

TEST(SafeFiles, ThePrivateFolderIsOwnerOnlyAndNoLink)
{
    QTemporaryDir base;
    const QString path = QDir(base.path()).filePath(QStringLiteral("neu/geöffnet"));
    SafeFiles::makePrivateFolder(path);
    const auto permissions = QFileInfo(path).permissions();
    EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner) && permissions.testFlag(QFileDevice::ExeOwner));
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ExeOther));

    // A folder made wider earlier is narrowed; a link in its place is refused.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                    | QFileDevice::ExeOther);
    SafeFiles::makePrivateFolder(path);
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
    QTemporaryDir other;
    const QString link = QDir(base.path()).filePath(QStringLiteral("verlinkt"));
    ASSERT_TRUE(QFile::link(other.path(), link));
    EXPECT_THROW(SafeFiles::makePrivateFolder(link), APIError);
}

} // namespace
