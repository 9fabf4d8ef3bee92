#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace hall {

// One field of a record: its JSON key and where it lives. A record lists its fields once, in
// declaration order, in a static constexpr Fields(); decoding and encoding both walk that list.
template <class Owner, class Member>
struct JsonField {
    const char* name;
    Member Owner::*member;
};
template <class Owner, class Member>
JsonField(const char*, Member Owner::*) -> JsonField<Owner, Member>;

template <class T>
concept JsonRecord = requires {
    T::Fields();
};

namespace records_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

// One value of a parsed text, whichever reader parsed it: the fast reader's document element or
// the reference reader's value. The record walk below reads through this view only, so both
// readers apply the very same rules. A view does not own its value; the parse outlives it.
class JsonView {
public:
    JsonView() = default;
    static JsonView Of(const nlohmann::json& value);

    bool IsNull() const;
    // Each Read fails on a value of another kind or a number that does not fit.
    bool Read(std::string& out) const;
    bool Read(bool& out) const;
    bool Read(int32_t& out) const;
    bool Read(int64_t& out) const;
    bool Read(float& out) const;

    // Calls each(element) in order until one answers false; false for that or for a non-array.
    template <class F>
    bool ForEachElement(F&& each, size_t& count) const {
        return Elements(
            [](void* context, const JsonView& element) { return (*static_cast<F*>(context))(element); },
            &each, count);
    }
    // Calls each(key, value) for every member in text order; false for a non-object.
    template <class F>
    bool ForEachMember(F&& each) const {
        return Members([](void* context, std::string_view key,
                          const JsonView& value) { (*static_cast<F*>(context))(key, value); },
                       &each);
    }

private:
    friend class JsonViewAccess;
    using ElementFn = bool (*)(void*, const JsonView&);
    using MemberFn = void (*)(void*, std::string_view, const JsonView&);
    bool Elements(ElementFn each, void* context, size_t& count) const;
    bool Members(MemberFn each, void* context) const;

    enum class Source : uint8_t { None, Reference, Fast };
    Source m_source = Source::None;
    // The reference value's address, or the fast reader's element (document and position).
    alignas(void*) unsigned char m_value[2 * sizeof(void*)]{};
};

template <class T>
bool ReadValue(const JsonView& view, T& out);

template <class Fields, size_t... I>
constexpr auto FieldNames(const Fields& fields, std::index_sequence<I...>) {
    return std::array<std::string_view, sizeof...(I)>{std::string_view(std::get<I>(fields).name)...};
}

// Every member of the object lands in the slot of the field named like it; a key given twice
// keeps its last value, and an unknown key is passed over. An absent or null key then keeps the
// field's initial value; for a nested record that means a record with every field at its initial
// value, so readers can reach into it without testing.
template <class T>
bool ReadRecord(const JsonView& view, T& out) {
    static constexpr auto fields = T::Fields();
    constexpr size_t count = std::tuple_size_v<std::remove_cv_t<decltype(fields)>>;
    static constexpr auto names = FieldNames(fields, std::make_index_sequence<count>());
    std::array<JsonView, count> slots{};
    const bool isObject = view.ForEachMember([&](std::string_view key, const JsonView& value) {
        for (size_t i = 0; i < count; ++i) {
            if (names[i] == key) {
                slots[i] = value;
                return;
            }
        }
    });
    if (!isObject) {
        return false;
    }
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return ((slots[I].IsNull() || ReadValue(slots[I], out.*std::get<I>(fields).member)) && ...);
    }
    (std::make_index_sequence<count>());
}

template <class T>
bool ReadValue(const JsonView& view, T& out) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                  std::is_same_v<T, int64_t> || std::is_same_v<T, float>) {
        return view.Read(out);
    } else if constexpr (IsVector<T>::value) {
        T items;
        size_t count = 0;
        const bool read = view.ForEachElement(
            [&](const JsonView& element) {
                if (items.empty()) {
                    items.reserve(count);
                }
                return ReadValue(element, items.emplace_back());
            },
            count);
        if (!read) {
            return false;
        }
        out = std::move(items);
        return true;
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(view, out);
    } else {
        static_assert(kUnsupported<T>, "no JSON mapping for this field type");
    }
}

// Writes a float by its shortest decimal form, so 1.1f goes out as 1.1 and reads back as 1.1f.
nlohmann::ordered_json WriteFloat(float value);

template <class T>
nlohmann::ordered_json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                  std::is_same_v<T, int64_t>) {
        return nlohmann::ordered_json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (IsVector<T>::value) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& item : value) {
            array.push_back(WriteValue(item));
        }
        return array;
    } else if constexpr (JsonRecord<T>) {
        auto object = nlohmann::ordered_json::object();
        std::apply(
            [&](const auto&... field) { ((object[field.name] = WriteValue(value.*field.member)), ...); },
            T::Fields());
        return object;
    } else {
        static_assert(kUnsupported<T>, "no JSON mapping for this field type");
    }
}

using RootFn = void (*)(void*, const JsonView&);
// Parses the text and hands its root to visit; false (and no visit) for a text that is not JSON.
// The fast reader parses first; a text it refuses goes to the reference reader, which accepts a
// few texts the fast one does not (a byte-order mark, integers beyond 64 bits), so that both
// accept exactly the same texts.
bool VisitParsed(std::string_view text, RootFn visit, void* context);
// The same with the reference reader only.
bool VisitParsedByReference(std::string_view text, RootFn visit, void* context);

template <class T>
std::optional<T> DealJsonWith(std::string_view text, bool (*parse)(std::string_view, RootFn, void*)) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<T> result;
    auto visit = [&](const JsonView& root) {
        T value{};
        if (ReadValue(root, value)) {
            result = std::move(value);
        }
    };
    parse(
        text, [](void* context, const JsonView& root) { (*static_cast<decltype(visit)*>(context))(root); },
        &visit);
    return result;
}

std::optional<nlohmann::json> ParseText(std::string_view text);
std::string DumpText(const nlohmann::ordered_json& value);

}  // namespace records_detail

// Decodes a parsed JSON value into out. A value of the wrong kind anywhere, or a number that does
// not fit its field, fails the whole decode; out is then left in an unspecified but valid state.
template <class T>
bool Decode(const nlohmann::json& j, T& out) {
    return records_detail::ReadValue(records_detail::JsonView::Of(j), out);
}

// Every field, in declaration order, under its name.
template <class T>
nlohmann::ordered_json Encode(const T& value) {
    return records_detail::WriteValue(value);
}

// The text of an answer as a T; nothing for an empty text, a text that is not JSON, or a shape
// that does not match.
template <class T>
std::optional<T> DealJson(std::string_view text) {
    return records_detail::DealJsonWith<T>(text, &records_detail::VisitParsed);
}

// DealJson through the reference reader alone: the yardstick the fast reader is measured and
// checked against.
template <class T>
std::optional<T> DealJsonByReference(std::string_view text) {
    return records_detail::DealJsonWith<T>(text, &records_detail::VisitParsedByReference);
}

template <class T>
std::string ToJson(const T& value) {
    return records_detail::DumpText(Encode(value));
}

}  // namespace hall
