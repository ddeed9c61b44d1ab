#pragma once

class QWidget;

namespace Keldora {

class BrandingDocument;
class SettingsForm;

// The theme of documents, forms and questionnaires under "theme": fonts, colours, buttons, question
// fields and the studio's own fonts, as four sections at the end of the form.
namespace ThemeSections {

void add(SettingsForm &form, BrandingDocument &document);
// Lets the user choose a font file and adds it; a file over 2 MB brings an alert and changes nothing,
// and so does a file chosen after the document went with its pane.
void uploadFont(BrandingDocument &document, QWidget *parent);

} // namespace ThemeSections

} // namespace Keldora
