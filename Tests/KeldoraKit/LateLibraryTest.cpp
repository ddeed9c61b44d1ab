// The libraries the program opens the first time one of their features is used: the first of their
// paths that is a library with the one function asked for, none when no path is.
#include "KeldoraKit/LateLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LateLibrary, OpensTheFirstPathThatIsALibraryWithTheFunction)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("fehlt.so"));
    const QString broken = folder.filePath(QStringLiteral("kaputt.so"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Programmcode");
    file.close();
    // A library of the system's that every process has, with a function and without the one asked for.
    const QString system = QStringLiteral("libm.so.6");
    const struct {
        const char *what;
        QStringList paths;
        const char *function;
        bool opened;
    } cases[] = {
        {"no path", {}, "cos", false},
        {"a missing file", {missing}, "cos", false},
        {"a file that is no library", {broken}, "cos", false},
        {"a library without the function", {system}, "keldoraNothing", false},
        {"the first that has it, after those that fail", {missing, broken, system}, "cos", true},
    };
    for (const auto &[what, paths, function, opened] : cases)
        EXPECT_EQ(KeldoraKit::LateLibrary::open(paths, function, "The test's library") != nullptr, opened) << what;
}

} // namespace
