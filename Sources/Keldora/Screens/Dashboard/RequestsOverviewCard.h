#pragma once

#include "Screens/Dashboard/DashboardTexts.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QVBoxLayout;

namespace Keldora {

class NavigationContext;

// The inquiry overview: inquiries, bookings, conversion and booked revenue of a chosen period
// (30 days at first), and its newest eight inquiries with their badges. Computed here from the
// record's list; changing the period asks the server nothing.
class RequestsOverviewCard : public QWidget {
    Q_OBJECT

public:
    RequestsOverviewCard(NavigationContext &model, QList<DashboardTexts::OverviewRequest> requests,
                         QWidget *parent = nullptr);

    int period() const { return m_period; }
    void setPeriod(int days);
    const DashboardTexts::OverviewFigures &figures() const { return m_figures; }

Q_SIGNALS:
    void periodChanged(int days);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    NavigationContext &m_model;
    QList<DashboardTexts::OverviewRequest> m_requests;
    int m_period = 30;
    DashboardTexts::OverviewFigures m_figures;
    QButtonGroup *m_periods;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column;
};

} // namespace Keldora
