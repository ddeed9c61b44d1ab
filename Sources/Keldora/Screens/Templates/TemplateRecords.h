#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QString>

#include <optional>

namespace Keldora::Templates {

using Block = KeldoraAPI::JSONObject;
using Blocks = QList<Block>;

// One template of the library: an e-mail template or a document built from blocks. Only read from
// replies; a save sends its fields one by one.
struct TemplateRaw {
    std::optional<qint64> id;
    QString key;
    QString name;
    QString subject;
    QString body;
    std::optional<QString> bodyHtml;
    std::optional<Blocks> blocks;
    QString kind = QStringLiteral("email");
    std::optional<QString> docType;

    friend bool operator==(const TemplateRaw &, const TemplateRaw &) = default;
};

struct TemplateVar {
    QString key;
    QString label;
};

struct TemplateVarGroup {
    QString label;
    QList<TemplateVar> vars;
};

struct DocPreset {
    QString key;
    std::optional<QString> label;
    std::optional<QString> name;
    Blocks blocks;
};

struct DocPresets {
    QList<DocPreset> sectionPresets;
    QList<DocPreset> starters;
};

struct WithdrawalSetting {
    bool enabled = false;
    QString policyText;
};

// What the library reads of "templates.page": its templates and, when it reads, the withdrawal setting.
struct TemplatePage {
    QList<TemplateRaw> templates;
    std::optional<WithdrawalSetting> withdrawal;
};

// Reads a template tolerantly: a missing, null or unusable value takes its default. An id sent as a
// text of digits is read as that id, so that saving it updates instead of adding a copy.
TemplateRaw readTemplate(const KeldoraAPI::JSONValue &value);
// A "templates.page" result; nullopt when its "templates" is missing or no list.
std::optional<TemplatePage> readTemplatePage(const KeldoraAPI::JSONValue &result);
// Strict readers: nullopt when a required member is missing or of the wrong kind.
std::optional<QList<TemplateVarGroup>> readVarGroups(const KeldoraAPI::JSONValue &result);
std::optional<DocPresets> readPresets(const KeldoraAPI::JSONValue &result);

// The objects of a JSON array; nothing for anything else.
Blocks blockObjects(const KeldoraAPI::JSONValue &value);
KeldoraAPI::JSONValue blocksValue(const Blocks &blocks);

// The gallery's categories: "email" for the kind "email" alone, "vertrag" for every other kind.
QString galleryCategory(const TemplateRaw &t);
bool looksLikeEmail(const TemplateRaw &t);
// The editor's mode: a document only for the kind "dokument"; every other kind is edited as e-mail.
bool isDocument(const QString &kind);

} // namespace Keldora::Templates
