#pragma once

namespace Keldora {

class BrandingDocument;
class SettingsForm;

// How the studio's documents and customer pages look: heading style, invoice layout, letterhead and
// payment QR code, both number ranges, the customer pages' background image with its focus, and the
// document theme, as sections at the end of `form`.
namespace BrandingDetailSections {

void add(SettingsForm &form, BrandingDocument &document);

} // namespace BrandingDetailSections

} // namespace Keldora
