#include "UI/QtTranslations.h"

#include "UI/Format.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace Keldora::UI {

bool installGermanQtTranslations(QCoreApplication &application)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(&application);
    return QCoreApplication::installTranslator(translator.release());
}

void useGermanLocale()
{
    QLocale::setDefault(Format::locale());
}

QProcessEnvironment withGermanTimesAndMessages(QProcessEnvironment environment)
{
    const QString all = environment.value(QStringLiteral("LC_ALL"));
    if (!all.isEmpty()) {
        environment.remove(QStringLiteral("LC_ALL"));
        for (const char *category : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_PAPER", "LC_NAME",
                                     "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
            environment.insert(QString::fromLatin1(category), all);
    }
    for (const char *category : {"LC_TIME", "LC_MESSAGES"})
        environment.insert(QString::fromLatin1(category), QStringLiteral("de_DE.UTF-8"));
    return environment;
}

void useGermanSystemLocale()
{
    const QProcessEnvironment before = QProcessEnvironment::systemEnvironment();
    const QProcessEnvironment after = withGermanTimesAndMessages(before);
    for (const QString &name : before.keys()) {
        if (!after.contains(name))
            qunsetenv(name.toLocal8Bit().constData());
    }
    for (const QString &name : after.keys()) {
        if (after.value(name) != before.value(name) || !before.contains(name))
            qputenv(name.toLocal8Bit().constData(), after.value(name).toLocal8Bit());
    }
}

} // namespace Keldora::UI
