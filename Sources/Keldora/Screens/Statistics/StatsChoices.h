#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The choices of the statistics screen, each case's text at once its label and its identity, and the
// fixed tables the screen colours and labels with.
namespace Keldora::Statistics {

enum class Period { d30, d90, m12, m24, ytd, custom };
enum class Dimension { category, source, status, package, month, hour };
enum class Section { kpis, breakdown, conversion, sources, lost, revenue, appointments, tasks, messages };

const QList<Period> &allPeriods();
const QList<Dimension> &allDimensions();
const QList<Section> &allSections();
QString text(Period period);
QString text(Dimension dimension);
QString text(Section section);
std::optional<Period> periodOf(const QString &text);
std::optional<Dimension> dimensionOf(const QString &text);
std::optional<Section> sectionOf(const QString &text);

// The six chart colours; entry n of a coloured list takes colour n modulo 6.
QColor paletteColor(qsizetype index);
// The label of a standard pipeline stage key, none for any other key (compared exactly).
std::optional<QString> systemStatusLabel(const QString &key);
// "Jan" … "Dez" for 1 to 12.
QString monthAbbreviation(int month);

} // namespace Keldora::Statistics
