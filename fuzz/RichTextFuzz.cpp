// Labels show text from the backend: feed lines with links, names with colour and bold tags.
#include "engine/ui/text/RichText.h"
#include "fuzz/FuzzInput.h"
#include "ui/TextLinkParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = fuzz::Text(data, size);
    (void)engine::RichText::Parse(text);
    (void)engine::RichText::Parse(text, {}, false);
    (void)engine::RichText::ParseColor(text);
    const auto links = hall::TextLinkParser::Parse(text);
    (void)engine::RichText::Parse(links.outputText);
    return 0;
}
