/*
 * Hashes, compresses and inflates resource bytes held whole in memory, using zlib. The packer
 * records the hash and length of both forms, and inflating takes the plain length as its limit.
 */
#include "engine/resource/ResourceCodec.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine {

int32_t ResourceHash(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        // crc32 takes a uInt length, so longer input is fed in pieces, each continuing from the
        // previous crc.
        const uInt chunk = static_cast<uInt>(std::min<size_t>(left, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    // Narrowed to 32 bits first because uLong may be wider. "123456789" has the CRC 0xCBF43926,
    // which is kept as -873187034.
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

std::string CompressResource(std::string_view bytes) {
    uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(bound, '\0');
    int result =
        compress2(reinterpret_cast<Bytef*>(out.data()), &bound, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK) {
        // Only an allocation failure gets here; the bound is always large enough.
        return {};
    }
    // compress2 has replaced the bound with the real length. Even empty input yields a few bytes
    // of stream, so an empty result can only mean failure.
    out.resize(bound);
    return out;
}

std::optional<std::string> DecompressResource(std::string_view compressed, int64_t expectedLength) {
    if (expectedLength < 0 || compressed.size() > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    // One spare byte tells an over-long stream apart from an exact one.
    std::string out(static_cast<size_t>(expectedLength) + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    size_t produced = 0;
    int result = Z_OK;
    // With expectedLength 5 the buffer holds 6: an exact stream ends with produced at 5, while a
    // longer one reaches 6 and is refused below. Input left after the stream's end is refused too.
    while (result == Z_OK && produced < out.size()) {
        const size_t room = std::min<size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
    }
    // A truncated stream stops with Z_BUF_ERROR, a damaged one with Z_DATA_ERROR.
    const bool ended = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!ended || produced != static_cast<size_t>(expectedLength)) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

}  // namespace engine
