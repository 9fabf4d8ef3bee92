#pragma once

#include <cstdint>
#include <span>

namespace engine {

// False for a JPEG with a Huffman table of more than 256 codes, anywhere in the file (progressive
// pictures define tables between their scans). The packaged decoder writes such a table's code
// sizes past the end of its arrays; a picture that does is refused before it reaches it. Anything
// that is no JPEG passes: the decoder judges it.
bool JpegHuffmanTablesFit(std::span<const uint8_t> bytes);

}  // namespace engine
