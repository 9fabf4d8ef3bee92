// Backend answers through the envelope decoder, and every decoded answer through the writer and
// back: what the system writes it must read again to the same text. The fast reader and the
// reference reader must agree on every text: both refuse it, or both read the same record.
#include <string>
#include <vector>

#include "backend/records/Records.h"
#include "fuzz/FuzzInput.h"

namespace {

template <class T>
void DecodeAndRoundTrip(std::string_view text) {
    const auto decoded = hall::DealJson<T>(text);
    const auto byReference = hall::DealJsonByReference<T>(text);
    fuzz::Check(decoded.has_value() == byReference.has_value(), "the two readers disagree on a text");
    if (!decoded) {
        return;
    }
    const std::string written = hall::ToJson(*decoded);
    fuzz::Check(hall::ToJson(*byReference) == written, "the two readers read different records");
    const auto again = hall::DealJson<T>(written);
    fuzz::Check(again.has_value(), "a written record does not decode");
    fuzz::Check(hall::ToJson(*again) == written, "a record does not write the same text twice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = fuzz::Text(data, size);
    using namespace hall;
    DecodeAndRoundTrip<BaseArgs>(text);
    DecodeAndRoundTrip<BaseTArgs<HallInitResult>>(text);
    DecodeAndRoundTrip<BaseTArgs<GroupTabletResult>>(text);
    DecodeAndRoundTrip<BaseTArgs<WalletResult>>(text);
    DecodeAndRoundTrip<BaseTArgs<TabletUserInfo>>(text);
    DecodeAndRoundTrip<BaseTArgs<WorshipMessageResult>>(text);
    DecodeAndRoundTrip<BaseTArgs<std::vector<GiftListResultItem>>>(text);
    DecodeAndRoundTrip<BaseTArgs<std::vector<TypeListResultItem>>>(text);
    DecodeAndRoundTrip<TabletListRoot>(text);
    DecodeAndRoundTrip<VersionInfoRoot>(text);
    DecodeAndRoundTrip<BuildInfo>(text);
    DecodeAndRoundTrip<TabletDetatilsResult>(text);
    DecodeAndRoundTrip<GetAPhoto>(text);
    return 0;
}
