#pragma once

#include <QFunctionPointer>
#include <QStringList>

#include <type_traits>

// The program's libraries that it opens the first time one of their features is used, so that its
// start loads neither them nor what they bring (cmake/LateLibraries.cmake makes them). Each exports one
// function, extern "C".
namespace KeldoraKit::LateLibrary {

// The folder of the running program's file; also for a program without an application object.
QString programFolder();

// Where a program in `programFolder` looks for such a library: at `installed`, a path relative to the
// program's folder, and at `built` in the build tree only when the program itself lies in `buildTree`,
// so that an installed program never opens code from a build folder.
QStringList paths(const QString &programFolder, const QString &installed, const QString &buildTree,
                  const QString &built);

// The function `entryPoint` of the first of `paths` that is a library which has it, the library
// staying open for the life of the process; none when no one is, and then the log says why for each
// path, naming the library as `library`.
QFunctionPointer open(const QStringList &paths, const char *entryPoint, const char *library);

// Why a feature of such a library is not there, for the user: `whatFails` ("Die Einstellungen können nicht
// geöffnet werden"), then that a part of Keldora is missing or damaged and a new installation mends it.
QString missingReason(const QString &whatFails);

// What that function, of type `Entry`, returns; none where no path has it.
template <class Entry>
std::invoke_result_t<Entry> opened(const QStringList &paths, const char *entryPoint, const char *library)
{
    const auto entry = reinterpret_cast<Entry>(open(paths, entryPoint, library));
    return entry ? entry() : nullptr;
}

} // namespace KeldoraKit::LateLibrary
