#pragma once

#include "Screens/Templates/TemplateRecords.h"

namespace Keldora::Templates {

struct RenderedBlocks;

// What the template editor edits: the template's fields, the e-mail body as HTML and the blocks of
// a document, with the rules that move them between the stored form and a save.
struct TemplateDraft {
    TemplateRaw t;
    QString html;
    Blocks blocks;

    // The editing state of a template as it opens: the HTML body (or the plain one as paragraphs)
    // and its blocks; a document without blocks but with an older body opens as one HTML block.
    static TemplateDraft prepared(TemplateRaw t);

    // One "html" block holding `html`; none when it is empty.
    static Blocks legacyBlocks(const QString &html);
    // The kind as chosen in either picker. A change to "dokument" while there are no blocks turns
    // the e-mail body, as edited, into one HTML block, so a save keeps it.
    void changeKind(const QString &kind);

    bool isDocument() const;
    // The body of "templates.save": key (from the name when empty), name, subject, kind, the id
    // when stored, "bodyHtml" and "body" (a single space for no text) and, for a document, its blocks.
    KeldoraAPI::JSONValue emailSaveBody() const;
    KeldoraAPI::JSONValue documentSaveBody(const RenderedBlocks &rendered) const;

    friend bool operator==(const TemplateDraft &, const TemplateDraft &) = default;

private:
    KeldoraAPI::JSONObject commonBody() const;
};

// The body of "templates.import" from the wizard's fields.
KeldoraAPI::JSONValue importBody(const QString &raw, const QString &name, const QString &key, const QString &subject,
                                 const QString &kind);

} // namespace Keldora::Templates
