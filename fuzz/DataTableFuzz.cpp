// The item and form tables in both forms: text rows as shipped, binary rows as compiled. A table
// that parses as text must compile to binary rows that parse back to as many rows.
#include "core/DRItem.h"
#include "core/DRUIForm.h"
#include "engine/data/DataTable.h"
#include "fuzz/FuzzInput.h"

namespace {

template <class Row>
void ParseBothForms(std::string_view bytes) {
    engine::DataTable<Row> text("Fuzz");
    if (!text.ParseText(bytes)) {
        engine::DataTable<Row> binary("Fuzz");
        fuzz::Check(!binary.ParseBinary(text.ToBinary()), "compiled rows do not parse");
        fuzz::Check(binary.Count() == text.Count(), "compiled rows differ in number");
    }
    engine::DataTable<Row> binary("Fuzz");
    (void)binary.ParseBinary(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bytes = fuzz::Text(data, size);
    ParseBothForms<hall::DRItem>(bytes);
    ParseBothForms<hall::DRUIForm>(bytes);
    return 0;
}
