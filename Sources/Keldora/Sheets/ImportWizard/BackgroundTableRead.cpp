/*
 * Runs one table read at a time in Qt's thread pool and turns what the reader throws into an
 * outcome that holds a table, a German reason or the cancelled mark.
 */
#include "BackgroundTableRead.h"

#include "KeldoraKit/ImportTable/ImportFailure.h"
#include "KeldoraKit/ImportTable/XLSXReader.h"

#include <QtConcurrent/QtConcurrentRun>

namespace Keldora {

namespace {

TableReadOutcome readTable(const QString &path, const std::stop_token &stop)
{
    try {
        return {KeldoraKit::ImportTable::read(path, stop), {}};
    } catch (const KeldoraKit::ImportCancelled &) {
        return {std::nullopt, {}, true};
    } catch (const KeldoraKit::ImportFailure &failure) {
        return {std::nullopt, failure.message()};
    } catch (const KeldoraKit::XLSXReader::Failure &) {
        return {std::nullopt, KeldoraKit::XLSXReader::Failure::description()};
    } catch (const std::exception &) {
        return {std::nullopt, QStringLiteral("Die Datei konnte nicht gelesen werden.")};
    }
}

} // namespace

QFuture<TableReadOutcome> BackgroundTableRead::start(const QString &path, std::stop_token &token)
{
    m_stop.request_stop();
    m_stop = std::stop_source();
    // The worker keeps a token of this new source, so the next call's request_stop() reaches this
    // read and not a later one.
    token = m_stop.get_token();
    return QtConcurrent::run([path, stop = token] { return readTable(path, stop); });
}

} // namespace Keldora
