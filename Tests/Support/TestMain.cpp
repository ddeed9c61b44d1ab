// The main of every test program: one application object, so that event loops, timers and the
// network work, then GoogleTest.
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The seconds each suite took when measured, from a file of "Suite seconds" lines (scripts/suite-costs).
QHash<QString, double> measuredSeconds(const QString &path)
{
    QHash<QString, double> seconds;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return seconds;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        bool number = false;
        const double value = fields.size() == 2 ? fields[1].toDouble(&number) : 0;
        if (number)
            seconds.insert(fields[0], value);
    }
    return seconds;
}

// With KELDORA_SUITE_SHARDS=n and KELDORA_SUITE_SHARD=i (0 ≤ i < n) the program runs the i-th of n
// shares of its test suites: CTest runs the shares side by side, and a suite's shared server still
// starts in one process only. The suites are dealt out by their cost, the costliest first, each to
// the share that costs least so far: a suite's measured seconds from the file KELDORA_SUITE_COSTS
// names, and for a suite the file does not name its tests at the measured seconds of a test, so that
// the shares stay even as suites are added.
void keepTheSuitesOfThisShard()
{
    bool counted = false;
    bool indexed = false;
    const int shards = qEnvironmentVariableIntValue("KELDORA_SUITE_SHARDS", &counted);
    const int shard = qEnvironmentVariableIntValue("KELDORA_SUITE_SHARD", &indexed);
    if (!counted || !indexed || shards < 2)
        return;
    const testing::UnitTest &unit = *testing::UnitTest::GetInstance();
    const QHash<QString, double> measured = measuredSeconds(qEnvironmentVariable("KELDORA_SUITE_COSTS"));
    double measuredTotal = 0;
    int measuredTests = 0;
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite &each = *unit.GetTestSuite(suite);
        if (const auto found = measured.find(QString::fromUtf8(each.name())); found != measured.end()) {
            measuredTotal += *found;
            measuredTests += each.total_test_count();
        }
    }
    const double perTest = measuredTests > 0 ? measuredTotal / measuredTests : 1;
    std::vector<std::pair<double, const testing::TestSuite *>> costliestFirst;
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite *each = unit.GetTestSuite(suite);
        costliestFirst.emplace_back(measured.value(QString::fromUtf8(each->name()), each->total_test_count() * perTest), each);
    }
    std::stable_sort(costliestFirst.begin(), costliestFirst.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<double> shares(std::size_t(shards), 0);
    std::string suites;
    for (const auto &[cost, suite] : costliestFirst) {
        const auto cheapest = std::min_element(shares.begin(), shares.end());
        *cheapest += cost;
        if (cheapest - shares.begin() == shard)
            suites += (suites.empty() ? "" : ":") + std::string(suite->name()) + ".*";
    }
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
    // A run that ended inside a test's fixed clock (Support/FixedClock.h) left it set.
    if (qEnvironmentVariableIsSet("FAKETIME_TIMESTAMP_FILE"))
        QFile::remove(qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE"));
    testing::InitGoogleTest(&argc, argv);
    keepTheSuitesOfThisShard();
    return RUN_ALL_TESTS();
}
