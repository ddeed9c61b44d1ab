#include "VideoSection.h"

#include "ApplicationModel/SessionContext.h"
#include "Settings/ServiceParts.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "UI/RemoteIcon.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Video.h"
#include "KeldoraAPI/Schemas/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using VideoProvider = Operations::VideoDisconnect::InputBody::JsonPayload::ProviderPayload;

QWidget *videoRow(SessionContext &model, UI::RemoteIconCache *icons, const ServiceConnection &connection,
                  VideoProvider provider, QWidget *parent)
{
    return connectionRow(
        model, icons, connection,
        disconnectProvider<Operations::VideoDisconnect::Input>(
            model, provider, [](Client &api, auto input) { return api.videoDisconnect(std::move(input)); }),
        parent);
}

} // namespace

void addVideoRows(SessionContext &model, UI::RemoteIconCache *icons, std::shared_ptr<std::optional<QString>> zoom,
                  UI::ValueParts<Components::Schemas::Settings> &parts, QVBoxLayout *rows, QWidget *form)
{
    using Settings = Components::Schemas::Settings;
    using Scheduling = Settings::SchedulingPayload;
    // Each connection's row, built anew when it came or went.
    const auto connection = [&](bool Scheduling::*connected, const ServiceConnection &shown, VideoProvider provider) {
        rows->addWidget(parts.rebuilt([connected](const Settings &settings) { return settings.scheduling.*connected; },
                                      [&model, icons, shown, provider](bool isConnected, QWidget *parent) {
                                          ServiceConnection row = shown;
                                          row.connected = isConnected;
                                          return videoRow(model, icons, row, provider, parent);
                                      },
                                      form));
    };
    connection(&Scheduling::googleMeetConnected,
               {QStringLiteral("Google Meet"), QStringLiteral("/icons/integrations/google-meet.png"), false,
                QStringLiteral("/api/google/auth")},
               VideoProvider::meet);
    connection(&Scheduling::teamsConnected,
               {QStringLiteral("Microsoft Teams"), QStringLiteral("/icons/integrations/teams.png"), false,
                QStringLiteral("/api/teams/auth")},
               VideoProvider::teams);

    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(form, line);
    line->addWidget(new UI::RemoteIcon(icons, QStringLiteral("/icons/integrations/zoom.png"), 18, 18, row));
    line->addWidget(new QLabel(QStringLiteral("Zoom-Raum"), row));
    auto *field = new QLineEdit(zoom->value_or(QString()), row);
    parts.onValue([zoom, field](const Settings &settings) {
        const QString stored = settings.scheduling.zoomPersonalRoomUrl.value_or(QString());
        if (!zoom->has_value() && field->text() != stored)
            field->setText(stored);
    });
    field->setPlaceholderText(QStringLiteral("https://zoom.us/j/…"));
    field->setAccessibleName(QStringLiteral("Zoom-Raum"));
    line->addWidget(field, 1);
    auto *save = new QPushButton(QStringLiteral("Sichern"), row);
    save->setEnabled(zoom->has_value());
    QObject::connect(field, &QLineEdit::textEdited, save, [zoom, save](const QString &text) {
        *zoom = text;
        save->setEnabled(true);
    });
    QObject::connect(save, &QPushButton::clicked, save, [&model, zoom, save] {
        performAccepted(model, save, [url = zoom->value_or(QString())](Client &api) {
            Operations::VideoSaveZoomRoom::Input input;
            input.body.payload.url = url;
            return api.videoSaveZoomRoom(std::move(input));
        });
    });
    line->addWidget(save);
    rows->addWidget(row);
}

} // namespace Keldora
