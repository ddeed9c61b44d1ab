// The tab "Dateien": the project's files to open or delete, and uploads by the chooser or a drop.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/ProjectTexts.h"
#include "UI/PageParts.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"
#include "UI/FileDrop.h"
#include "UI/SmallViews.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsDeleteFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;

QWidget *fileRow(ProjectPageActions &actions, qint64 projectId, const Components::Schemas::ProjectFile &file,
                 QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("fileRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *symbol = new UI::AppSymbol(ProjectTexts::fileSymbol(file.mimeType), 13, row);
    symbol->setToolTip(UI::plainToolTip(file.mimeType));
    layout->addWidget(symbol);
    auto *name = new QLabel(file.name, row);
    name->setTextFormat(Qt::PlainText);
    name->setToolTip(UI::plainToolTip(file.name));
    layout->addWidget(name, 1);
    layout->addWidget(secondary(ProjectTexts::fileSize(file.sizeBytes), row));
    QPushButton *open = button(QStringLiteral("Öffnen"), QString(), QStringLiteral("Öffnen"), row);
    open->setFlat(true);
    QObject::connect(open, &QPushButton::clicked, row,
                     [&actions, id = file.id, fileName = file.name] { actions.openFile(id, fileName); });
    layout->addWidget(open);
    QToolButton *remove = symbolButton(QStringLiteral("trash"), QStringLiteral("Löschen"), row);
    remove->setAccessibleName(QStringLiteral("Datei löschen"));
    QObject::connect(
        remove, &QToolButton::clicked, row, [&actions, remove, projectId, id = file.id, fileName = file.name] {
            actions.runConfirmed(remove, QStringLiteral("Datei „") + fileName + QStringLiteral("“ löschen?"),
                                 [&api = actions.model().api(), projectId, id]() -> QCoro::Task<> {
                                     auto deleting = api.projectsDeleteFile(
                                         Operations::ProjectsDeleteFile::InputBody{{.id = projectId, .fileId = id}});
                                     const auto output = co_await std::move(deleting);
                                     output.ok();
                                 });
        });
    layout->addWidget(remove);
    return row;
}

} // namespace

QWidget *filesTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    const qint64 id = page.project.id;
    auto *card = new UI::PartsView<ProjectPage, UI::Card>(QStringLiteral("Dateien"), parent);
    card->setObjectName(QStringLiteral("filesCard"));
    UI::ValueParts<ProjectPage> &parts = card->parts();
    card->body()->addWidget(parts.shownWhile([](const ProjectPage &shown) { return shown.files.isEmpty(); },
                                             secondary(QStringLiteral("Keine Dateien"), card)));
    UI::RowColumn *rows = parts.rows([](const ProjectPage &shown) { return shown.files; },
                                     [](const Components::Schemas::ProjectFile &file) { return file.id; },
                                     [&actions, id](const Components::Schemas::ProjectFile &file, QWidget *row) {
                                         return fileRow(actions, id, file, row);
                                     },
                                     card);
    rows->setSpacing(card->body()->spacing());
    card->body()->addWidget(rows);
    QPushButton *upload =
        button(QStringLiteral("Dateien hochladen …"), QStringLiteral("arrow.up.doc"),
               QStringLiteral("Dateien auswählen – oder einfach aus dem Finder hierher ziehen"), card);
    QObject::connect(upload, &QPushButton::clicked, card, [&actions, id] { actions.chooseAndUpload(id); });
    card->body()->addWidget(upload, 0, Qt::AlignLeft);
    new UI::FileDrop(card, QStringLiteral("Loslassen zum Hochladen"), {}, [&actions, id](const QList<QUrl> &files) {
        QStringList paths;
        for (const QUrl &file : files)
            paths.append(file.toLocalFile());
        actions.upload(id, paths);
    });
    card->showValue(page);
    return card;
}

} // namespace Keldora
