#pragma once

#include "Screens/ProjectPage/ProjectPageState.h"
#include "UI/NoteDrafts.h"
#include "UI/Perform.h"

#include <QCoroTask>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

namespace Keldora {

namespace UI {
class DisclosureCard;
}

class NavigationContext;
struct ProjectPage;
struct ProjectSheet;

// What the controls of a project's page do beyond drawing: open its sheet and the composer, send and
// open files, copy and open links, and run the calls to the server through the action runner. Lives
// as long as the page's screen, so that its state outlasts every reload.
class ProjectPageActions : public QObject {
    Q_OBJECT

public:
    // `host` is the screen: sheets and panels open over it.
    ProjectPageActions(NavigationContext &model, QWidget *host);

    NavigationContext &model() const { return m_model; }
    ProjectPageState &state() { return m_state; }
    // The page's notes edited in place.
    UI::NoteDrafts &notes() { return m_notes; }

    // Presents the sheet (see `sheetView`) unless it is the one shown already; one sheet at a time.
    void openSheet(const ProjectSheet &sheet, const ProjectPage &page);
    QDialog *sheet() const { return m_sheet; }
    // The mail composer for the project and its main contact.
    void compose(const ProjectPage &page);

    // Sends the files to the project one after the other; the first failure ends it.
    void upload(qint64 projectId, QStringList paths);
    // The file chooser, then `upload` with what was chosen.
    void chooseAndUpload(qint64 projectId);
    // Fetches a project file, writes it into the private folder of opened files under a free name
    // and hands it to its default application. Failures show in an alert; nothing is reported.
    void openFile(qint64 fileId, const QString &name);
    // Fetches a mail's attachment into the Downloads folder under a free name and shows the folder.
    void saveAttachment(qint64 attachmentId, const QString &name);
    // Opens a web address (http, https) from the server in the browser; anything else is ignored.
    // Where it does not open, the notice names `record` (see `UI::Desktop::linkTo`).
    static void openAddress(const QString &address, const QString &record);
    // Opens a contract's PDF at the customer's address `address` (http, https); where no program
    // shows it, offers to save it under the contract's `title`.
    void openContractPdf(const QString &address, const QString &token, const QString &title);
    static void copy(const QString &text);

    // Runs a call through the action runner, `trigger` disabled meanwhile.
    void run(const UI::Trigger &trigger, std::function<QCoro::Task<>()> action);
    // Asks first (`message`, the destructive button "Löschen"), then runs; nothing while `trigger` runs.
    // The answer runs also when the page has gone meanwhile: `action` holds all it needs.
    void runConfirmed(const UI::Trigger &trigger, const QString &message, std::function<QCoro::Task<>()> action);

    // A folding card whose state the page keeps under `key`; `open` is where it starts.
    UI::DisclosureCard *foldingCard(const QString &key, const QString &title, bool open, QWidget *parent);

    // The folder opened project files are written into.
    static QString openedFilesFolder();

private:
    QCoro::Task<> fetch(QString path, QString name, QString folder, bool privateFolder);

    NavigationContext &m_model;
    QPointer<QWidget> m_host;
    ProjectPageState m_state;
    UI::NoteDrafts m_notes;
    QPointer<QDialog> m_sheet;
    QString m_sheetId;
};

} // namespace Keldora
