#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Operations::AdminSaveBanner {
struct InputBody;
}

namespace Keldora {

// The editing copy of a platform banner: a new one has no id, an empty text and the variant "info".
struct BannerDraft {
    std::optional<qint64> id;
    QString html;
    QString variant = QStringLiteral("info");

    // "Neuer Hinweis" for a new banner, else "Hinweis".
    QString title() const;
    // Any text at all, a lone blank included.
    bool canSave() const { return !html.isEmpty(); }
    // The id only for a saved banner, the text as edited, the variant, and always the audience "all".
    Operations::AdminSaveBanner::InputBody body() const;
};

// The console's rules of platform banners.
namespace BannerRules {

struct Option {
    QString value;
    QString label;
};
// "info", "warning", "success" with "Info (blau)", "Warnung (gelb)", "Erfolg (grün)".
const QList<Option> &variants();
// The label of a variant or an audience ("all": "Alle Workspaces"); an unknown value as it is.
QString variantLabel(const QString &variant);
QString audienceLabel(const QString &audience);

// The list's preview of a banner: every tag replaced by one blank, nothing else changed (no
// trimming, no character references decoded). Shown as plain text, so nothing of it runs or loads.
QString preview(const QString &html);
// "Alle Workspaces · Info (blau)".
QString caption(const QString &audience, const QString &variant);
// The switch's tooltip: "Deaktivieren" while on, "Aktivieren" while off.
QString switchTooltip(bool active);

} // namespace BannerRules

} // namespace Keldora
