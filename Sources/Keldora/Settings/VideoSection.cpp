#include "VideoSection.h"

#include "ApplicationModel/AppModel.h"
#include "Settings/ServiceParts.h"
#include "Settings/SettingsActions.h"
#include "Settings/SettingsForm.h"
#include "UI/RemoteIcon.h"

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

QWidget *videoRow(AppModel &model, UI::RemoteIconCache *icons, const ServiceConnection &connection, VideoProvider provider,
                  QWidget *parent)
{
    return connectionRow(model, icons, connection,
                         disconnectProvider<Operations::VideoDisconnect::Input>(
                             model, provider, [](Client &api, auto input) { return api.videoDisconnect(std::move(input)); }),
                         parent);
}

} // namespace

void addVideoRows(AppModel &model, UI::RemoteIconCache *icons, const Components::Schemas::Settings &settings,
                  std::shared_ptr<std::optional<QString>> zoom, QVBoxLayout *rows, QWidget *form)
{
    const auto &scheduling = settings.scheduling;
    rows->addWidget(videoRow(model, icons,
                             {QStringLiteral("Google Meet"), QStringLiteral("/icons/integrations/google-meet.png"),
                              scheduling.googleMeetConnected, QStringLiteral("/api/google/auth")},
                             VideoProvider::meet, form));
    rows->addWidget(videoRow(model, icons,
                             {QStringLiteral("Microsoft Teams"), QStringLiteral("/icons/integrations/teams.png"), scheduling.teamsConnected,
                              QStringLiteral("/api/teams/auth")},
                             VideoProvider::teams, form));

    QHBoxLayout *line = nullptr;
    QWidget *row = lineOf(form, line);
    line->addWidget(new UI::RemoteIcon(icons, QStringLiteral("/icons/integrations/zoom.png"), 18, 18, row));
    line->addWidget(new QLabel(QStringLiteral("Zoom-Raum"), row));
    auto *field = new QLineEdit(zoom->value_or(scheduling.zoomPersonalRoomUrl.value_or(QString())), row);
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
