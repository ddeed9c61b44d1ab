#pragma once

#include <QWidget>

#include <memory>
#include <optional>

namespace Keldora {

class SessionContext;

// "Buchung": the booking page's link, the booking types with their sheet, availability and embed
// snippets, the standard availability, and the video-conferencing connections.
class BookingPane : public QWidget {
    Q_OBJECT

public:
    explicit BookingPane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }

private:
    QWidget *m_loader;
    // The Zoom room as typed since the pane opened; none until the field is edited.
    std::shared_ptr<std::optional<QString>> m_zoom;
};

} // namespace Keldora
