/*
 * Carries values between JSON text and the record templates, which see a parsed value only through
 * JsonView. VisitParsed tries simdjson and, when that refuses the text, hands over to
 * nlohmann::json; the root then goes to the visitor as a view, and the Read, Elements and Members
 * calls branch on the source stored in it. A view merely points into what was parsed, so one
 * passed to a visitor has to be used up before the visitor returns. On the way out, WriteFloat and
 * DumpText turn record values into text.
 */
#include "backend/records/JsonMapping.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <simdjson.h>

namespace hall::records_detail {

// Builds views and reads them back; the one place that knows what a view holds.
class JsonViewAccess {
public:
    // Stores the address alone, so the value must stay alive and in place for as long as the view
    // is read.
    static JsonView Reference(const nlohmann::json& value) {
        JsonView view;
        view.m_source = JsonView::Source::Reference;
        const nlohmann::json* address = &value;
        std::memcpy(view.m_value, &address, sizeof address);
        return view;
    }
    static JsonView Fast(const simdjson::dom::element& value) {
        // Elements go in and out of m_value as raw bytes; one that outgrew two pointers or gained
        // a non-trivial copy would stop the build here.
        static_assert(sizeof(simdjson::dom::element) <= sizeof(JsonView::m_value));
        static_assert(std::is_trivially_copyable_v<simdjson::dom::element>);
        JsonView view;
        view.m_source = JsonView::Source::Fast;
        std::memcpy(view.m_value, &value, sizeof value);
        return view;
    }
    static bool IsFast(const JsonView& view) { return view.m_source == JsonView::Source::Fast; }
    static bool IsSet(const JsonView& view) { return view.m_source != JsonView::Source::None; }
    // Needs a view made by Reference: an unset one holds zero bytes, which is why ReadRecord asks
    // IsNull before it reads a slot.
    static const nlohmann::json& ReferenceValue(const JsonView& view) {
        const nlohmann::json* address = nullptr;
        std::memcpy(&address, view.m_value, sizeof address);
        return *address;
    }
    static simdjson::dom::element FastValue(const JsonView& view) {
        simdjson::dom::element value;
        std::memcpy(static_cast<void*>(&value), view.m_value, sizeof value);
        return value;
    }
};

namespace {

using Access = JsonViewAccess;
using simdjson::dom::element_type;

template <class Int>
bool FitInteger(uint64_t value, Int& out) {
    // The largest Int is never negative, so widening it to uint64_t is exact; for int32_t,
    // 2147483647 passes and 2147483648 is refused with out untouched.
    if (value > static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
        return false;
    }
    out = static_cast<Int>(value);
    return true;
}

template <class Int>
bool FitInteger(int64_t value, Int& out) {
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        return false;
    }
    out = static_cast<Int>(value);
    return true;
}

bool FitFloat(double value, float& out) {
    // Anything below FLT_MAX plus half its last step rounds to a finite float; the shortest decimal
    // form of FLT_MAX itself lies in that half step.
    constexpr double limit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    // The limit itself is excluded because a tie rounds to the even neighbour, which here is 2^128
    // and so infinity. Only large values are refused: 1e-50 passes and becomes 0.
    if (!std::isfinite(value) || std::fabs(value) >= limit) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Takes whole-number tokens only: 5 is read, while 5.0 and 5e0 are doubles to both readers and
// fail.
template <class Int>
bool ReadInteger(const JsonView& view, Int& out) {
    if (Access::IsFast(view)) {
        const auto value = Access::FastValue(view);
        switch (value.type()) {
            case element_type::INT64:
                return FitInteger(value.get_int64().value_unsafe(), out);
            case element_type::UINT64:
                return FitInteger(value.get_uint64().value_unsafe(), out);
            default:
                return false;
        }
    }
    const auto& value = Access::ReferenceValue(view);
    // Asked first because is_number_integer also holds for unsigned values, and get<int64_t> would
    // turn 9223372036854775808 into a negative number that an int64_t field would accept.
    if (value.is_number_unsigned()) {
        return FitInteger(value.get<uint64_t>(), out);
    }
    if (!value.is_number_integer()) {
        return false;
    }
    return FitInteger(value.get<int64_t>(), out);
}

}  // namespace

JsonView JsonView::Of(const nlohmann::json& value) {
    return Access::Reference(value);
}

bool JsonView::IsNull() const {
    // An unset view counts as null, so ReadRecord treats a missing key and an explicit null alike.
    if (!Access::IsSet(*this)) {
        return true;
    }
    return Access::IsFast(*this) ? Access::FastValue(*this).is_null()
                                 : Access::ReferenceValue(*this).is_null();
}

bool JsonView::Read(std::string& out) const {
    if (Access::IsFast(*this)) {
        std::string_view text;
        if (Access::FastValue(*this).get_string().get(text) != simdjson::SUCCESS) {
            return false;
        }
        // The text lies in the parser's buffers, which the next parse on this thread reuses, so it
        // is copied out.
        out.assign(text);
        return true;
    }
    const auto& value = Access::ReferenceValue(*this);
    if (!value.is_string()) {
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

bool JsonView::Read(bool& out) const {
    if (Access::IsFast(*this)) {
        return Access::FastValue(*this).get_bool().get(out) == simdjson::SUCCESS;
    }
    const auto& value = Access::ReferenceValue(*this);
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool JsonView::Read(int32_t& out) const {
    return ReadInteger(*this, out);
}

bool JsonView::Read(int64_t& out) const {
    return ReadInteger(*this, out);
}

bool JsonView::Read(float& out) const {
    if (Access::IsFast(*this)) {
        double value = 0;
        // Integers read as numbers too.
        return Access::FastValue(*this).get_double().get(value) == simdjson::SUCCESS && FitFloat(value, out);
    }
    const auto& value = Access::ReferenceValue(*this);
    return value.is_number() && FitFloat(value.get<double>(), out);
}

bool JsonView::Elements(ElementFn each, void* context, size_t& count) const {
    if (Access::IsFast(*this)) {
        simdjson::dom::array array;
        if (Access::FastValue(*this).get_array().get(array) != simdjson::SUCCESS) {
            return false;
        }
        // Set before the first call, because the callback in ReadValue reserves its vector from
        // count when the first element arrives.
        count = array.size();
        for (const auto element : array) {
            if (!each(context, Access::Fast(element))) {
                return false;
            }
        }
        return true;
    }
    const auto& value = Access::ReferenceValue(*this);
    if (!value.is_array()) {
        return false;
    }
    count = value.size();
    for (const auto& element : value) {
        if (!each(context, Access::Reference(element))) {
            return false;
        }
    }
    return true;
}

bool JsonView::Members(MemberFn each, void* context) const {
    if (Access::IsFast(*this)) {
        simdjson::dom::object object;
        if (Access::FastValue(*this).get_object().get(object) != simdjson::SUCCESS) {
            return false;
        }
        for (const auto member : object) {
            each(context, member.key, Access::Fast(member.value));
        }
        return true;
    }
    const auto& value = Access::ReferenceValue(*this);
    if (!value.is_object()) {
        return false;
    }
    // nlohmann::json keeps an object in a map sorted by key, with a repeated key already merged;
    // ReadRecord places members by name, so the order does not matter to it.
    for (auto member = value.begin(); member != value.end(); ++member) {
        each(context, member.key(), Access::Reference(member.value()));
    }
    return true;
}

nlohmann::ordered_json WriteFloat(float value) {
    // JSON has no NaN or infinity; the null written instead makes a record field keep its initial
    // value when read back.
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Widening 1.1f directly would give 1.10000002384185791; parsing the text 1.1 gives the double
    // that dump prints as 1.1 again.
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

bool VisitParsed(std::string_view text, RootFn visit, void* context) {
    // One parser per thread keeps its buffers from one answer to the next; the server decodes
    // on several threads at once.
    thread_local simdjson::dom::parser parser;
    // Refers into the thread's parser, so visit must neither keep the view nor start another
    // VisitParsed on this thread while it still reads.
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) {
        return VisitParsedByReference(text, visit, context);
    }
    visit(context, Access::Fast(root));
    return true;
}

bool VisitParsedByReference(std::string_view text, RootFn visit, void* context) {
    const auto parsed = ParseText(text);
    if (!parsed) {
        return false;
    }
    visit(context, Access::Reference(*parsed));
    return true;
}

std::optional<nlohmann::json> ParseText(std::string_view text) {
    // With exceptions turned off by the last argument, a syntax error comes back as a discarded
    // value.
    auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::string DumpText(const nlohmann::ordered_json& value) {
    // Text fields may hold bytes that are not UTF-8 (a host path, a typed name); they go out
    // replaced rather than throwing.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace hall::records_detail
