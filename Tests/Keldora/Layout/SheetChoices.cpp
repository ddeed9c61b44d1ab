#include "SheetChoices.h"

#include "SheetWalk.h"

#include "Screens/Templates/DocBlockCatalog.h"
#include "Screens/Templates/DocumentBuilder.h"
#include "Sheets/ImportWizard/ImportWizardModel.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Keldora;

namespace KeldoraTest::Walk {

namespace {

// A control inside a sheet that opens a window or shows more of the sheet: the class of the sheet or
// of a part of it that holds the control, the texts of the controls to use there one after the other,
// and those that put the sheet back as it was for the choices after it. Tried after every choice, as
// some show only then (a section's own colour once a section is chosen); each is followed once a sheet.
struct InnerOpener {
    const char *holder;
    QStringList controls;
    QStringList putBack;
};

const QList<InnerOpener> &innerOpeners()
{
    static const QList<InnerOpener> openers{
        {"Keldora::InvoiceEditorSheet", {QStringLiteral("Zahlungsplan verwenden")}},
        {"Keldora::FieldDesigner::FormSettingsPanel",
         {QStringLiteral("Einstellungen"), QStringLiteral("Akzentfarbe")},
         {QStringLiteral("Einstellungen")}},
        {"Keldora::Templates::TemplateEditorSheet", {QStringLiteral("Eigene Farbe wählen")}},
        {"Keldora::PackageSheet", {QStringLiteral("Eigener Zahlungsplan für diese Leistung")}},
        {"Keldora::BookingTypeSheet", {QStringLiteral("Farbe")}},
        {"Keldora::FieldDesigner::DesignerDialog", {QStringLiteral("Bild hochladen")}},
        {"Keldora::ComposeSheet", {QStringLiteral("Anhang")}},
    };
    return openers;
}

class Choices {
public:
    Choices(QDialog &sheet, const std::function<void()> &settle,
            const std::function<int(QWidget &, const QString &)> &look)
        : m_sheet(&sheet)
        , m_settle(settle)
        , m_look(look)
        , m_form(QString::fromLatin1(sheet.metaObject()->className()))
    {
    }

    void make()
    {
        lookAfter(QStringLiteral("geöffnet"));
        // Every designer has inspectors with pickers, and so have a document's blocks.
        bool chose = false;
        int met = 0;
        for (QPushButton *tile : m_sheet->findChildren<QPushButton *>()) {
            // The palette gives way to the inspector of the field a tile added; its tiles are pressed on.
            if (tile->objectName().startsWith(u"kindTile_")) {
                chose = true;
                tile->click();
                met += lookAfter(QStringLiteral("Feld ") + tile->objectName().mid(9));
            }
        }
        if (auto *builder = m_sheet->findChild<Templates::DocumentBuilder *>()) {
            chose = true;
            for (const Templates::DocBlockCatalog::Entry &entry : Templates::DocBlockCatalog::palette()) {
                builder->insert(Templates::DocBlockCatalog::make(entry.type));
                met += lookAfter(QStringLiteral("Baustein ") + entry.type);
            }
        }
        if (auto *wizard = qobject_cast<ImportWizardSheet *>(m_sheet)) {
            wizard->wizard().load(QStringLiteral(KELDORA_IMPORT_FIXTURES "/contacts-office.csv"));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !wizard->wizard().reading() && wizard->wizard().table(); }, 10'000))
                << m_form.toStdString() << ": the file was not read";
            EXPECT_GT(lookAfter(QStringLiteral("Zuordnung")), 0)
                << m_form.toStdString() << ": no picker of the mapping";
        }
        EXPECT_TRUE(!chose || met > 0) << m_form.toStdString() << ": no picker after any choice";
    }

private:
    // Looks at the sheet as the choice left it, then follows each opener inside it not yet followed;
    // tells how many controls the look met in the sheet.
    int lookAfter(const QString &choice)
    {
        if (!m_sheet)
            return 0;
        m_settle();
        const int met = m_look(*m_sheet, m_form + u'/' + choice);
        for (const InnerOpener &opener : innerOpeners()) {
            if (m_sheet && holds(opener.holder) && !m_followed.contains(opener.controls.last()))
                follow(opener);
        }
        return met;
    }

    bool holds(const char *holder) const
    {
        if (m_sheet->inherits(holder))
            return true;
        const QList<QWidget *> parts = m_sheet->findChildren<QWidget *>();
        return std::any_of(parts.begin(), parts.end(),
                           [holder](const QWidget *part) { return part->inherits(holder); });
    }

    void follow(const InnerOpener &opener)
    {
        const QString form = m_form + u'/' + opener.controls.join(QStringLiteral(" › "));
        const QList<QDialog *> before = shownDialogs();
        // A window the last control opens may run an event loop of its own until it is answered: it is
        // looked at and closed from within that loop.
        QPointer<QDialog> opened;
        bool sawWindow = false;
        const NewWindowWatch watch(NewWindowWatch::newDialog(before), [&] {
            opened = shownSince(before);
            if (!opened)
                return;
            const QString window =
                form + QStringLiteral(" › ") + QString::fromLatin1(opened->metaObject()->className());
            sawWindow = true;
            // Turned over part by part; it may hold no control that a wheel changes (a file dialog whose
            // pickers hold one entry each).
            m_look(*opened, window);
            opened->reject();
        });
        qsizetype used = 0;
        for (const QString &control : opener.controls) {
            if (!trigger(*m_sheet, control))
                break;
            ++used;
            m_settle();
            if (!m_sheet)
                return;
        }
        if (used == 0)
            return;
        m_followed.append(opener.controls.last());
        if (opened)
            opened->reject();
        EXPECT_TRUE(sawWindow || used == opener.controls.size())
            << form.toStdString() << ": only " << used << " of its controls shown";
        // The sheet as the opener left it (a section it showed, the settings beside a colour).
        m_look(*m_sheet, form);
        for (const QString &control : opener.putBack) {
            if (m_sheet && trigger(*m_sheet, control))
                m_settle();
        }
    }

    QPointer<QDialog> m_sheet;
    const std::function<void()> &m_settle;
    const std::function<int(QWidget &, const QString &)> &m_look;
    const QString m_form;
    QStringList m_followed;
};

} // namespace

void eachChoice(QDialog &sheet, const std::function<void()> &settle,
                const std::function<int(QWidget &shown, const QString &form)> &look)
{
    Choices(sheet, settle, look).make();
}

} // namespace KeldoraTest::Walk
