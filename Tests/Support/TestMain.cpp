// The main of every test program: one application object, so that event loops, timers and the
// network work, then GoogleTest.
#include <QApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <string>

namespace {

// With KELDORA_SUITE_SHARDS=n and KELDORA_SUITE_SHARD=i (0 ≤ i < n) the program runs the i-th, the
// (i+n)-th, … of its test suites: CTest runs the shards side by side, and a suite's shared server
// still starts in one process only.
void keepTheSuitesOfThisShard()
{
    bool counted = false;
    bool indexed = false;
    const int shards = qEnvironmentVariableIntValue("KELDORA_SUITE_SHARDS", &counted);
    const int shard = qEnvironmentVariableIntValue("KELDORA_SUITE_SHARD", &indexed);
    if (!counted || !indexed || shards < 2)
        return;
    const testing::UnitTest &unit = *testing::UnitTest::GetInstance();
    std::string suites;
    for (int suite = shard; suite < unit.total_test_suite_count(); suite += shards)
        suites += (suites.empty() ? "" : ":") + std::string(unit.GetTestSuite(suite)->name()) + ".*";
    GTEST_FLAG_SET(filter, suites.empty() ? "-*" : suites);
}

} // namespace

int main(int argc, char *argv[])
{
    // The mail view's web engine shares its contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Keldora"));
    QApplication::setApplicationName(QStringLiteral("KeldoraTests"));
    // A test's presses are separate actions, as a person's with a pause between them; a test of a
    // double click sets the interval it needs (`DoubleClickScope`).
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    testing::InitGoogleTest(&argc, argv);
    keepTheSuitesOfThisShard();
    return RUN_ALL_TESTS();
}
