#pragma once

#include <string>
#include <string_view>

#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"
#include "engine/data/TextRowReader.h"

namespace engine {

// A row type lists its fields once, in file order, and these helpers read and write it in both forms:
//
//   template <class Self, class Visit>
//   static void Fields(Self& row, Visit&& visit) {
//       visit("Id", row.Id);
//       visit("Name", row.Name);
//   }
//
// Self is the row or a const row, so one list serves reading and writing. Fields are int32_t,
// std::string or bool.

// Reads every field from a text row; the reader has already passed over any comment column.
template <class TRow>
bool ReadTextRowFields(TRow& row, TextRowReader& reader, std::string& error) {
    bool ok = true;
    TRow::Fields(row, [&](std::string_view name, auto& field) {
        if (!ok) {
            return;
        }
        const size_t column = reader.ColumnIndex();
        if (!reader.Read(field)) {
            ok = false;
            error = "column " + std::to_string(column) + " (" + std::string(name) + "): " + reader.Error();
        }
    });
    if (ok && !reader.Finish()) {
        error = "column " + std::to_string(reader.ColumnIndex()) + ": " + reader.Error();
        return false;
    }
    return ok;
}

// Reads every field from the bytes of one binary row.
template <class TRow>
bool ReadBinaryRowFields(TRow& row, BinaryReader& reader, std::string& error) {
    bool ok = true;
    TRow::Fields(row, [&](std::string_view name, auto& field) {
        if (ok && !reader.Read(field)) {
            ok = false;
            error = "field " + std::string(name) + ": " + reader.Error();
        }
    });
    return ok;
}

template <class TRow>
void WriteBinaryRowFields(const TRow& row, BinaryWriter& writer) {
    TRow::Fields(row, [&](std::string_view, const auto& field) { writer.Write(field); });
}

}  // namespace engine
