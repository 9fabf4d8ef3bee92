#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"
#include "engine/data/RowIndex.h"

namespace engine {

// What the store asks of a row type: a public 32-bit Id to look rows up by, a parser for each form
// (the text one gets one line, the binary one exactly the bytes of one row) and the binary writer
// the table compiler uses. Parsers return false with a reason in error.
template <class TRow>
concept DataRowType = std::default_initializable<TRow> && std::movable<TRow> &&
    requires(TRow& row, const TRow& constRow, std::string_view text, BinaryReader& reader,
             BinaryWriter& writer, std::string& error) {
    { constRow.Id } -> std::convertible_to<int32_t>;
    { row.ParseDataRow(text, error) } -> std::same_as<bool>;
    { row.ParseDataRow(reader, error) } -> std::same_as<bool>;
    constRow.WriteDataRow(writer);
};

// A named table of rows, independent of the row type.
//   binary form: rows until the end of the bytes, each a 7-bit-encoded byte length and that many
//                bytes of row data;
//   text form:   one row per line; a line starting with '#' is a comment (the header lines), blank
//                lines are passed over, "\r\n" endings and a leading byte-order mark are accepted.
// A parse replaces the rows only when every row parsed: a failed load leaves the table as it was,
// and its error names the table and the row.
class DataTableBase {
public:
    explicit DataTableBase(std::string name) : m_name(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& Name() const { return m_name; }
    virtual size_t Count() const = 0;
    virtual bool HasDataRow(int32_t id) const = 0;

    // Nothing on success, else the error text.
    std::optional<std::string> ParseBinary(std::string_view bytes);
    std::optional<std::string> ParseText(std::string_view text);
    // The binary form of the rows, in table order.
    virtual std::string ToBinary() const = 0;

protected:
    virtual void BeginParse() = 0;
    virtual void ReserveRows(size_t count) = 0;
    virtual bool ParseTextRow(std::string_view line, std::string& error) = 0;
    virtual bool ParseBinaryRow(BinaryReader& reader, std::string& error) = 0;
    virtual void CommitParse() = 0;

private:
    std::string RowError(size_t row, std::string_view where, std::string_view reason) const;
    // The rows whose framing is whole, without reading them.
    static size_t CountBinaryRows(std::string_view bytes);

    std::string m_name;
};

template <DataRowType TRow>
class DataTable final : public DataTableBase {
public:
    using DataTableBase::DataTableBase;

    // Nothing when no row has that id.
    const TRow* GetDataRow(int32_t id) const {
        const auto position = m_index.Find(id);
        return position ? &m_rows[*position] : nullptr;
    }
    bool HasDataRow(int32_t id) const override { return m_index.Find(id).has_value(); }
    // Every row in table (file) order.
    const std::vector<TRow>& GetAllDataRows() const { return m_rows; }
    size_t Count() const override { return m_rows.size(); }

    std::string ToBinary() const override {
        BinaryWriter table;
        for (const TRow& row : m_rows) {
            BinaryWriter bytes;
            row.WriteDataRow(bytes);
            table.Write(static_cast<int32_t>(bytes.Bytes().size()));
            table.WriteBytes(bytes.Bytes());
        }
        return table.Take();
    }

private:
    void BeginParse() override {
        m_staged.clear();
        m_stagedIndex.Clear();
    }
    void ReserveRows(size_t count) override {
        m_staged.reserve(count);
        m_stagedIndex.Reserve(count);
    }
    // Rows are read in place at the end of the staged rows; a failed parse drops them all.
    bool ParseTextRow(std::string_view line, std::string& error) override {
        return m_staged.emplace_back().ParseDataRow(line, error) && Stage(error);
    }
    bool ParseBinaryRow(BinaryReader& reader, std::string& error) override {
        return m_staged.emplace_back().ParseDataRow(reader, error) && Stage(error);
    }
    void CommitParse() override {
        m_rows = std::move(m_staged);
        m_index = std::move(m_stagedIndex);
        BeginParse();
    }
    // Indexes the row just read.
    bool Stage(std::string& error) {
        const int32_t id = m_staged.back().Id;
        if (!m_stagedIndex.Insert(id, m_staged.size() - 1)) {
            error = "id " + std::to_string(id) + " is already used by an earlier row";
            return false;
        }
        return true;
    }

    std::vector<TRow> m_rows;
    RowIndex m_index;
    std::vector<TRow> m_staged;
    RowIndex m_stagedIndex;
};

}  // namespace engine
