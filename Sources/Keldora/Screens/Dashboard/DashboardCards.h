#pragma once

#include "KeldoraAPI/Schemas/Dashboard.h"

#include <QList>
#include <QString>

class QWidget;

namespace Keldora {

class DashboardModel;

// The cards of the dashboard, each built from the loaded record; the writes go through the model.
namespace DashboardCards {

using Record = Components::Schemas::Dashboard;

QWidget *appointments(DashboardModel &model, const QString &title, const QString &empty,
                      const QList<Components::Schemas::DashboardAppointment> &items, bool showDate, QWidget *parent);
QWidget *inquiries(DashboardModel &model, const Record &record, QWidget *parent);
QWidget *pendingDocuments(DashboardModel &model, const Record &record, QWidget *parent);
QWidget *conflicts(DashboardModel &model, const Record &record, QWidget *parent);
QWidget *dueTasks(DashboardModel &model, const Record &record, QWidget *parent);
QWidget *taskStatus(DashboardModel &model, const Record &record, QWidget *parent);
// Four key figures, in one row of four or (compact) two rows of two.
QWidget *keyFigures(const Record &record, bool compact, QWidget *parent);
QWidget *onboarding(DashboardModel &model, const Record::OnboardingPayload &onboarding, QWidget *parent);
// A small figure tile {label, value, symbol} with a 1-point outline.
QWidget *miniStat(const QString &label, const QString &value, const QString &symbol, QWidget *parent);

} // namespace DashboardCards

} // namespace Keldora
