#pragma once

#include <cstdint>
#include <span>

namespace hall::server {

// False for a JPEG with a Huffman table of more than 256 codes, anywhere in the file (progressive
// pictures define tables between their scans). The packaged decoder writes such a table's code
// sizes past the end of its arrays; a picture that does is refused before it reaches it (the
// hall keeps the same check: the server includes nothing of the engine). Anything
// that is no JPEG passes: the decoder judges it.
bool JpegHuffmanTablesFit(std::span<const uint8_t> bytes);

}  // namespace hall::server
