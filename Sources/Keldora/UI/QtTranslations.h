#pragma once

#include <QProcessEnvironment>

class QCoreApplication;

namespace Keldora::UI {

// Loads Qt's own German texts (standard buttons, file dialogs, a text field's context menu) from the
// system's Qt translations and installs them in `application`. Returns false when they are missing;
// Qt then draws its English texts.
bool installGermanQtTranslations(QCoreApplication &application);
// Makes de_DE the application's default locale, so that every widget made after it (a date or time
// field with its calendar, a number field) reads and writes German whatever locale the machine keeps.
void useGermanLocale();
// `environment` with German times and messages: the categories that Qt's own views read through the
// system's locale (the file dialog's sizes and dates) set to de_DE; a locale that LC_ALL chose stays
// the one of every other category.
QProcessEnvironment withGermanTimesAndMessages(QProcessEnvironment environment);
// Sets this process's environment so, before the application object reads it.
void useGermanSystemLocale();

} // namespace Keldora::UI
