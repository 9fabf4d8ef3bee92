#pragma once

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

// Range- and type-checked reads of the JSON number kinds; false means the value does not fit.
bool ReadInt32(const nlohmann::json& j, int32_t& out);
bool ReadInt64(const nlohmann::json& j, int64_t& out);
bool ReadFloat(const nlohmann::json& j, float& out);
// Writes a float by its shortest decimal form, so 1.1f goes out as 1.1 and reads back as 1.1f.
nlohmann::ordered_json WriteFloat(float value);

template <class T>
bool ReadValue(const nlohmann::json& j, T& out);

// An absent or null key keeps the field's initial value; for a nested record that means a record
// with every field at its initial value, so readers can reach into it without testing.
template <class Member>
bool ReadField(const nlohmann::json& object, const char* name, Member& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return true;
    }
    return ReadValue(*it, out);
}

template <class T>
bool ReadValue(const nlohmann::json& j, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            return false;
        }
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return ReadInt32(j, out);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return ReadInt64(j, out);
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(j, out);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            return false;
        }
        T items(j.size());
        for (size_t i = 0; i < items.size(); ++i) {
            if (!ReadValue(j[i], items[i])) {
                return false;
            }
        }
        out = std::move(items);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!j.is_object()) {
            return false;
        }
        return std::apply(
            [&](const auto&... field) { return (ReadField(j, field.name, out.*field.member) && ...); },
            T::Fields());
    } else {
        static_assert(kUnsupported<T>, "no JSON mapping for this field type");
    }
}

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

std::optional<nlohmann::json> ParseText(std::string_view text);
std::string DumpText(const nlohmann::ordered_json& value);

}  // namespace records_detail

// Decodes a parsed JSON value into out. A value of the wrong kind anywhere, or a number that does
// not fit its field, fails the whole decode; out is then left in an unspecified but valid state.
template <class T>
bool Decode(const nlohmann::json& j, T& out) {
    return records_detail::ReadValue(j, out);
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
    if (text.empty()) {
        return std::nullopt;
    }
    auto parsed = records_detail::ParseText(text);
    if (!parsed) {
        return std::nullopt;
    }
    T value{};
    if (!Decode(*parsed, value)) {
        return std::nullopt;
    }
    return value;
}

template <class T>
std::string ToJson(const T& value) {
    return records_detail::DumpText(Encode(value));
}

}  // namespace hall
