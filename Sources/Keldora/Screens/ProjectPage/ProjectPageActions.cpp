#include "ProjectPageActions.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Compose/Composer.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Sheets/AccountingExport.h"
#include "Sheets/SheetForm.h"
#include "UI/Alerts.h"
#include "UI/Card.h"
#include "UI/Desktop.h"
#include "UI/Perform.h"
#include "UI/WaitingFileDialog.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/Config.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/SafeFiles.h"
#include "KeldoraKit/WebAddress.h"

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace Keldora {

ProjectPageActions::ProjectPageActions(NavigationContext &model, QWidget *host)
    : QObject(host)
    , m_model(model)
    , m_host(host)
{
}

void ProjectPageActions::openSheet(const ProjectSheet &sheet, const ProjectPage &page)
{
    const QString id = sheet.id(page);
    if (m_sheet && m_sheetId == id) {
        m_sheet->raise();
        return;
    }
    if (m_sheet)
        m_sheet->close();
    m_sheet = presentSheet(sheetView(sheet, m_model, page, m_host));
    m_sheetId = id;
}

void ProjectPageActions::compose(const ProjectPage &page)
{
    openComposer(m_model, ComposeRequest::onProject(page.project.id, page.project.contact.name), m_host);
}

void ProjectPageActions::upload(qint64 projectId, QStringList paths)
{
    // The same files once: a second drop of them while they go up is ignored.
    const UI::Trigger trigger(QStringLiteral("upload:%1:").arg(projectId) + paths.join(u'|'));
    run(trigger, [auth = m_model.auth(), projectId, paths = std::move(paths)]() -> QCoro::Task<> {
        for (const QString &path : paths) {
            auto sending = auth->upload(QStringLiteral("/api/projekte/%1/files").arg(projectId), path,
                                        KeldoraKit::Config::server());
            co_await std::move(sending);
        }
    });
}

void ProjectPageActions::chooseAndUpload(qint64 projectId)
{
    // Gone with the page meanwhile (a desktop call opened another), the choice is not uploaded.
    UI::askForFilesToOpen(m_host, QStringLiteral("Dateien hochladen"), this,
                          [this, projectId](const QStringList &chosen) { upload(projectId, chosen); });
}

QString ProjectPageActions::openedFilesFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("opened-files"));
}

void ProjectPageActions::openFile(qint64 fileId, const QString &name)
{
    fetch(QStringLiteral("/api/files/%1").arg(fileId), name, openedFilesFolder(), true);
}

void ProjectPageActions::saveAttachment(qint64 attachmentId, const QString &name)
{
    fetch(QStringLiteral("/api/anlagen/%1").arg(attachmentId), name,
          QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), false);
}

QCoro::Task<> ProjectPageActions::fetch(QString path, QString name, QString folder, bool privateFolder)
{
    const auto auth = m_model.auth();
    try {
        auto downloading = auth->download(path, KeldoraKit::Config::server());
        const QByteArray bytes = co_await std::move(downloading);
        if (privateFolder)
            KeldoraKit::SafeFiles::makePrivateFolder(folder);
        else
            QDir().mkpath(folder);
        const QString written = KeldoraKit::SafeFiles::writeNew(folder, name, bytes);
        // An opened file goes to its application; a saved attachment shows in its folder.
        if (privateFolder)
            UI::Desktop::open(QUrl::fromLocalFile(written));
        else
            UI::Desktop::showSaved(written);
    } catch (...) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
    }
}

void ProjectPageActions::openAddress(const QString &address, const QString &record)
{
    if (const std::optional<QUrl> url = KeldoraKit::webAddress(address))
        UI::Desktop::openLinkOf(*url, record);
}

void ProjectPageActions::openContractPdf(const QString &address, const QString &token, const QString &title)
{
    if (const std::optional<QUrl> url = KeldoraKit::webAddress(address))
        AccountingExport::openPdfOrSave(m_model, *url, QStringLiteral("api/dokument/%1/pdf").arg(token), title);
}

void ProjectPageActions::copy(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

UI::DisclosureCard *ProjectPageActions::foldingCard(const QString &key, const QString &title, bool open,
                                                    QWidget *parent)
{
    auto *card = new UI::DisclosureCard(title, m_state.folds.value(key, open), parent);
    connect(card, &UI::DisclosureCard::toggled, card, [this, key](bool now) { m_state.folds.insert(key, now); });
    return card;
}

void ProjectPageActions::run(const UI::Trigger &trigger, std::function<QCoro::Task<>()> action)
{
    UI::perform(m_model, trigger, std::move(action));
}

void ProjectPageActions::runConfirmed(const UI::Trigger &trigger, const QString &message,
                                      std::function<QCoro::Task<>()> action)
{
    // The question waits in an event loop of its own, where a desktop call may open another page and
    // delete this one with its actions: the answer runs through the model alone.
    NavigationContext &model = m_model;
    if (!trigger.running() && UI::Alerts::confirmDestructive(message, QString(), QStringLiteral("Löschen")))
        UI::perform(model, trigger, std::move(action));
}

} // namespace Keldora
