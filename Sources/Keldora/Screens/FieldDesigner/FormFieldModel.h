#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QString>

#include <optional>

// One field of a web form, a questionnaire or a booking type's questions, with its show-if rules, as
// the designers edit it and the server stores it.
namespace Keldora::FieldDesigner {

// One show-if condition: the field `fieldId` "equals", "not_equals" or is "filled".
struct FieldRule {
    QString fieldId;
    QString op;
    std::optional<QString> value;

    // Strict: an object with a text "fieldId" and "op"; none otherwise.
    static std::optional<FieldRule> decode(const KeldoraAPI::JSONValue &json);
    KeldoraAPI::JSONValue encode() const;

    friend bool operator==(const FieldRule &, const FieldRule &) = default;
};
size_t qHash(const FieldRule &rule, size_t seed = 0);

struct FormFieldModel {
    QString id;
    QString type;
    QString label;
    bool required = false;
    std::optional<QString> placeholder;
    std::optional<QString> helpText;
    std::optional<QStringList> options;
    std::optional<QString> mapTo;
    std::optional<QString> mapToCustom;
    std::optional<QString> width;
    std::optional<FieldRule> showIf;
    std::optional<QList<FieldRule>> showIfRules;
    std::optional<QString> showIfMatch;
    std::optional<QString> src;
    std::optional<QString> align;
    std::optional<bool> asHtml;
    std::optional<QString> optionLayout;

    // A new field of `kind` with the defaults of that kind and a fresh id.
    static FormFieldModel create(const QString &kind);
    // Lenient, member by member: only a value that is no object gives none.
    static std::optional<FormFieldModel> decode(const KeldoraAPI::JSONValue &json);
    KeldoraAPI::JSONValue encode() const;

    // The show-if rules in force: the list when it holds any, else the single older rule, else none.
    QList<FieldRule> rules() const;
    // A layout element ("heading", "paragraph", "image", "divider", "html") shows content only.
    bool isLayout() const;
    // Stands beside another half-width field: "half" and no layout element.
    bool isHalfWidth() const;

    friend bool operator==(const FormFieldModel &, const FormFieldModel &) = default;
};
size_t qHash(const FormFieldModel &field, size_t seed = 0);

// The first eight characters of a new lower-case UUID.
QString freshFieldId();
bool isLayoutKind(const QString &kind);

// The fourteen kinds in their order, with their German labels and symbols; none for another text.
const QStringList &fieldKinds();
std::optional<QString> typeLabel(const QString &kind);
std::optional<QString> typeSymbol(const QString &kind);
// The label, or the kind text itself when the table has none.
QString kindTitle(const QString &kind);

// The standard targets of a CRM mapping, in order: key and German label.
struct MappingTarget {
    QString key;
    QString label;
};
const QList<MappingTarget> &mappingTargets();

// A list of fields: every element that reads as a field, in order. An element that is no object is
// skipped, so that one unreadable field never costs the others.
QList<FormFieldModel> decodeFields(const KeldoraAPI::JSONValue &json);
KeldoraAPI::JSONValue encodeFields(const QList<FormFieldModel> &fields);

} // namespace Keldora::FieldDesigner
