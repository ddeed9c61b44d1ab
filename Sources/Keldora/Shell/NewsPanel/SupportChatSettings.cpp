#include "SupportChatSettings.h"

#include "KeldoraKit/WebAddress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace Keldora {

namespace {

// The values as JavaScript literals, safe inside a script element.
QString scriptLiterals(const QString &first, const QString &second)
{
    const QByteArray json = QJsonDocument(QJsonArray{first, second}).toJson(QJsonDocument::Compact);
    QString literals = QString::fromUtf8(json.mid(1, json.size() - 2));
    return literals.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
}

} // namespace

SupportChatSettings SupportChatSettings::fromBuild()
{
    return {QUrl(QStringLiteral(KELDORA_SUPPORT_CHAT_SCRIPT)), QStringLiteral(KELDORA_SUPPORT_CHAT_WIDGET)};
}

bool SupportChatSettings::isUsable() const
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return KeldoraKit::isWebAddress(script) && script.scheme().compare(u"https", Qt::CaseInsensitive) == 0
        && uuid.match(widgetId).hasMatch();
}

QUrl SupportChatSettings::origin()
{
    return QUrl(QStringLiteral("https://support-chat.invalid/"));
}

QString SupportChatSettings::document() const
{
    static const QString page = QStringLiteral(R"html(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
html, body { margin: 0; height: 100%; font-family: system-ui, sans-serif; background: transparent; }
</style>
</head>
<body>
<script>
(function (w, d, loader, widget) {
  w.Assistant = function (method, options, data) {
    (w.Assistant.readyQueue = w.Assistant.readyQueue || []).push({ method: method, options: options, data: data });
  };
  function load() {
    var script = d.createElement('script');
    script.async = true;
    script.src = loader + '?' + Date.now();
    var first = d.getElementsByTagName('script')[0];
    first.parentNode.insertBefore(script, first);
  }
  if (d.readyState === 'complete') load(); else w.addEventListener('load', load, false);
  w.Assistant('init', widget, true);
})(window, document, %1);
</script>
<script>
(function () {
  var css = '[data-testid="td-launcher"] { display: none !important; }' +
    '#thrivedesk-assistant { position: fixed !important; left: 0 !important; top: -20px !important;' +
    ' width: calc(100% + 24px) !important; height: calc(100% + 104px) !important;' +
    ' transform: translate3d(0, 0, 0) !important; pointer-events: none; }' +
    '#td-assistant-window { pointer-events: auto; }' +
    '.td-card { opacity: 1 !important; transform: none !important; }';
  var ticks = 0;
  var timer = setInterval(function () {
    ticks += 1;
    var host = document.querySelector('thrivedesk-assistant');
    var root = host && host.shadowRoot;
    if (root) {
      if (!root.getElementById('kv-panel-style')) {
        var style = document.createElement('style');
        style.id = 'kv-panel-style';
        style.textContent = css;
        root.appendChild(style);
      }
      clearInterval(timer);
    } else if (ticks > 120) {
      clearInterval(timer);
    }
  }, 250);
})();
</script>
</body>
</html>
)html");
    return page.arg(scriptLiterals(script.toString(QUrl::FullyEncoded), widgetId));
}

} // namespace Keldora
