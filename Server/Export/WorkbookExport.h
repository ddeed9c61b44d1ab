#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace KeldoraServer {

class Database;

// One sheet of a workbook: its name and rows of text, the first row the headings.
struct Sheet {
    QString name;
    QList<QStringList> rows;
};

// A spreadsheet file (Office Open XML, a ZIP of its parts) with these sheets; text cells only.
QByteArray workbook(const QList<Sheet> &sheets);

// The workspace's data as the settings' export gives it: contacts, projects, offers, invoices and
// products, a sheet each.
QByteArray workspaceWorkbook(Database &db, qint64 tenantId);

} // namespace KeldoraServer
