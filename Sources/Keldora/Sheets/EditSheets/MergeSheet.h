#pragma once

#include "Sheets/SheetForm.h"

#include <QList>
#include <QPointer>

#include <optional>

class Client;
class QComboBox;

namespace Keldora {

class NavigationContext;

// A project that another may be merged into, as the project's page lists them.
struct MergeCandidate {
    qint64 id{};
    QString title;
    std::optional<QString> contact;
};

// The candidates offered for merging `projectId`: never the project itself, in the given order.
QList<MergeCandidate> mergeTargets(qint64 projectId, const QList<MergeCandidate> &candidates);
// "Titel · Kontakt", or the title alone.
QString mergeCandidateText(const MergeCandidate &candidate);
// „Titel“ zusammenführen?
QString mergeQuestion(const QString &title);

// Moves the source's messages, files, appointments and tasks to the target and deletes the source;
// a refusal of the server ({ok: false}) fails.
QCoro::Task<> mergeProjects(Client &api, qint64 sourceId, qint64 targetId);

// Merges the open project into another after a confirmation, then opens the target.
class MergeSheet : public SheetForm {
    Q_OBJECT

public:
    MergeSheet(NavigationContext &model, qint64 projectId, QString title, const QList<MergeCandidate> &candidates,
               QWidget *parent = nullptr);

    QComboBox *targetPicker() const { return m_target; }

private:
    QPointer<NavigationContext> m_model;
    qint64 m_projectId;
    QString m_title;
    QComboBox *m_target;
};

QDialog *openMergeSheet(NavigationContext &model, qint64 projectId, QString title,
                        const QList<MergeCandidate> &candidates, QWidget *parent);

} // namespace Keldora
