#pragma once

#include <QWidget>

#include <memory>

namespace Keldora {

class SessionContext;
struct CaldavForm;

// "Kalender": the studio calendar's subscription link, the Google and Outlook connections made in
// the browser, subscribed ICS feeds and one CalDAV account.
class CalendarPane : public QWidget {
    Q_OBJECT

public:
    explicit CalendarPane(SessionContext &model, QWidget *parent = nullptr);
    ~CalendarPane() override;

    QWidget *loader() const { return m_loader; }

private:
    QWidget *m_loader;
    // The CalDAV form as typed and the calendars of its last test; reloads leave them alone.
    std::shared_ptr<CaldavForm> m_caldav;
};

} // namespace Keldora
