#pragma once

// What the walks over the window share: a picture's file name from a place's name, the settings
// window's panes and the sheets of "Neu" one by one.
#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/SettingsPanes.h"
#include "Shell/MainView.h"
#include "Shell/TopBar/NewMenu.h"

#include <QCoreApplication>
#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

namespace KeldoraTest {

// `name` in lower case, every character but letters and digits as "-".
inline QString placeFileName(QString name)
{
    name = name.toLower();
    for (QChar &character : name) {
        if (!character.isLetterOrNumber())
            character = u'-';
    }
    return name;
}

// Opens the settings window of `view`, hands `look` the window at each pane in the sidebar's order
// with the place's name ("einstellungen-" and the pane's title), and closes it.
template <class Look>
void walkSettingsPanes(Keldora::MainView &view, Keldora::AppModel &model, Look look)
{
    model.setShown(Keldora::AppModel::Overlay::settings, true);
    QCoreApplication::processEvents();
    QWidget *settings = view.settingsWindow();
    ASSERT_NE(settings, nullptr);
    for (const Keldora::PaneGroup &group : Keldora::paneGroups()) {
        for (const Keldora::SettingsPane pane : group.panes) {
            model.setSettingsPane(pane);
            look(*settings, QStringLiteral("einstellungen-") + Keldora::title(pane));
        }
    }
    settings->close();
}

// Opens each sheet of "Neu" that `view` shows in turn, hands `look` the sheet with the place's name
// ("neu-" and the entry's text), and closes it.
template <class Look>
void walkNewSheets(Keldora::MainView &view, Keldora::AppModel &model, Look look)
{
    for (const Keldora::NewMenu::Entry &entry : Keldora::NewMenu::entries()) {
        entry.choose(model);
        QCoreApplication::processEvents();
        if (QDialog *sheet = view.createSheet()) {
            look(*sheet, QStringLiteral("neu-") + entry.text);
            sheet->reject();
            QCoreApplication::processEvents();
        }
    }
}

} // namespace KeldoraTest
