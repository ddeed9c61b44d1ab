#pragma once

#include "KeldoraKit/Meta.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <optional>

namespace Keldora {

class ProjectListModel;

// The project list's rows as a Qt item model, in the chosen order: "Projekt", "Kontakt", "Phase",
// "Datum", "Preis" and "Aufgaben". Every cell carries the project's id under `idRole`; the project
// cell its stage colour under `colorRole`, the tasks cell done and total under `progressRole`.
class ProjectTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int idRole = Qt::UserRole + 1;
    static constexpr int colorRole = Qt::UserRole + 2;
    static constexpr int progressRole = Qt::UserRole + 3;

    using MetaSource = std::function<const std::optional<KeldoraKit::Meta> &()>;

    ProjectTableModel(ProjectListModel &projects, MetaSource meta, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ProjectListModel &m_projects;
    MetaSource m_meta;
    // The projects' ids as the rows showed them at the last reset: the list changes before it, and a
    // view keeping its rows by id reads the ids it shows.
    QList<qint64> m_ids;
};

} // namespace Keldora
