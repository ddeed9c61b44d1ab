// The news text parser: the blocks of any HTML or plain body, its references and links.
#include "FuzzInput.h"

#include "KeldoraKit/News/NewsContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace KeldoraKit;
    const QString text = KeldoraFuzz::text(data, size);
    (void)NewsContent::blocks(text, text);
    (void)NewsContent::plain(text);
    (void)NewsContent::decodeEntities(text);
    (void)NewsContent::href(text);
    return 0;
}
