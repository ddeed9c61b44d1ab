#pragma once

#include "Screens/FieldDesigner/DesignerRecords.h"

// The addresses and codes with which a studio puts a saved form on its website, built from the form's
// slug and the workspace's public links: the link as plain text, the codes with every value escaped
// as an HTML attribute, so that no stored name can break the page they are pasted into.
namespace Keldora::FieldDesigner::EmbedCodes {

// Whether the form shows its codes: it has an id (it was saved) and a slug.
bool shown(const FormDraft &form);
// {appUrl}/f{formPathPrefix}/{slug}
QString directLink(const FormDesignerOptions::Links &links, const QString &slug);
// The iframe code over {appUrl}/embed/f{formPathPrefix}/{slug}.
QString iframe(const FormDesignerOptions::Links &links, const QString &slug);
// The div with the form (and workspace) attribute, a line feed and the embedding script.
QString script(const FormDesignerOptions::Links &links, const QString &slug);

} // namespace Keldora::FieldDesigner::EmbedCodes
