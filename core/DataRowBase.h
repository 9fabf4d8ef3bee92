#pragma once

#include <string>
#include <string_view>

#include "core/DataTableExtension.h"
#include "engine/data/DataRowFields.h"

namespace hall {

// Gives a row type both parsers and the binary writer from its one list of fields (Derived::Fields,
// see engine/data/DataRowFields.h). Text rows skip the comment column 0.
template <class Derived>
struct DataRowBase {
    bool ParseDataRow(std::string_view text, std::string& error) {
        engine::TextRowReader reader(text, DataTableExtension::DataSplitSeparators,
                                     DataTableExtension::DataTrimSeparators);
        reader.SkipColumns(1);
        return engine::ReadTextRowFields(Self(), reader, error);
    }
    bool ParseDataRow(engine::BinaryReader& reader, std::string& error) {
        return engine::ReadBinaryRowFields(Self(), reader, error);
    }
    void WriteDataRow(engine::BinaryWriter& writer) const { engine::WriteBinaryRowFields(Self(), writer); }

    bool operator==(const DataRowBase&) const = default;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace hall
