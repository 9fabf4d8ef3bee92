/*
 * Gives the data tests a four-field row whose one field list, Fields, drives text reading, binary
 * reading and binary writing alike.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/DataRowFields.h"

namespace engine::testing {

// A small row type built only on the engine's helpers, the way system rows are.
struct TestRow {
    int32_t Id = 0;
    std::string Name;
    bool Flag = false;
    int32_t Count = 0;

    // Self is deduced, so the same list serves a const row when writing and a mutable one when
    // reading. The order of the visits sets both the text column order and the binary layout.
    template <class Self, class Visit>
    static void Fields(Self& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("Name", row.Name);
        visit("Flag", row.Flag);
        visit("Count", row.Count);
    }
    bool ParseDataRow(std::string_view text, std::string& error) {
        TextRowReader reader(text, "\t", "\"");
        // Column 0 is the empty one before the leading tab, so Id is read from column 1.
        reader.SkipColumns(1);
        return ReadTextRowFields(*this, reader, error);
    }
    bool ParseDataRow(BinaryReader& reader, std::string& error) {
        return ReadBinaryRowFields(*this, reader, error);
    }
    void WriteDataRow(BinaryWriter& writer) const { WriteBinaryRowFields(*this, writer); }

    bool operator==(const TestRow&) const = default;
};

}  // namespace engine::testing
