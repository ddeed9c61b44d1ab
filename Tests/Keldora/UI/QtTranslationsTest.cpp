// Qt's own texts (standard buttons, a text field's context menu) read German once the program loaded
// Qt's German translations.
#include "UI/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Keldora::UI;
using namespace Qt::StringLiterals;

namespace {

QStringList menuTexts(QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
    return texts;
}

} // namespace

TEST(QtTranslations, StandardButtonsAndTheFieldMenuReadGerman)
{
    ASSERT_TRUE(installGermanQtTranslations(*QCoreApplication::instance()));

    QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(u'&'), QStringLiteral("Schließen"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Abbrechen"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove(u'&'), QStringLiteral("Speichern"));

    QLineEdit field(QStringLiteral("Text"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QStringList texts = menuTexts(*menu);
    for (const QString &english : QStringList{u"Copy"_s, u"Paste"_s, u"Select All"_s, u"Undo"_s})
        EXPECT_FALSE(texts.contains(english)) << texts.join(u", ").toStdString();
    for (const QString &german : QStringList{u"Kopieren"_s, u"Einfügen"_s, u"Alles auswählen"_s, u"Rückgängig"_s})
        EXPECT_TRUE(texts.contains(german)) << texts.join(u", ").toStdString();
}
