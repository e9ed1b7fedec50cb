/*
 * Runs the JSON library's SAX parser over the text with a handler that builds no tree and only
 * adds up an estimated memory cost for each event. The handler stops the parse once the sum passes
 * the limit or nesting passes kMaxJsonDepth. On a syntax error it records where the failing token
 * starts and the library's message, which PrecheckJson turns into "line, column: reason" with
 * TextPosition and PlainReason. TreeBytes charges the same costs to a tree already built, so what
 * a writer produces is measured on the same scale as the reader's check.
 */
#include "host/io/json_precheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace host {

namespace {

// What one node of the tree costs, roughly, in the library's layout: the
// value itself, the member's map node and key, a container's own block, a
// string's heap text past the small-string buffer.
constexpr uint64_t kValueBytes = 16;
constexpr uint64_t kMemberBytes = 64;
constexpr uint64_t kArrayElementSlack = 16;
constexpr uint64_t kContainerBytes = 64;
constexpr uint64_t kStringBytes = 32;

// A value, a container, a string and a member's key as the estimate counts them.
constexpr uint64_t ValueBytes(uint64_t extra) { return kValueBytes + kArrayElementSlack + extra; }
// Worked costs: a container is 16 + 16 + 64 = 96 bytes, a scalar 32, a 10-character string 16 + 16
// + 32 + 10 = 74, and a 3-character key 64 + 3 = 67.
constexpr uint64_t ContainerBytes() { return ValueBytes(kContainerBytes); }
constexpr uint64_t StringBytes(uint64_t size) { return ValueBytes(kStringBytes + size); }
constexpr uint64_t KeyBytes(uint64_t size) { return kMemberBytes + size; }

// The handler passed to sax_parse. Each callback returns false to stop the parse. bytes_ only
// grows, and depth_ counts the containers open at the moment.
class Estimate {
public:
    using Json = nlohmann::json;
    explicit Estimate(uint64_t limit) : limit_(limit) {}

    bool null() { return Value(0); }
    bool boolean(bool) { return Value(0); }
    bool number_integer(Json::number_integer_t) { return Value(0); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(0); }
    bool number_float(Json::number_float_t, const std::string&) { return Value(0); }
    bool string(std::string& text) { return Add(StringBytes(text.size())); }
    bool binary(Json::binary_t& bytes) { return Add(StringBytes(bytes.size())); }
    // A key is charged apart from its member. The member's value is charged by its own callback,
    // which follows.
    bool key(std::string& text) { return Add(KeyBytes(text.size())); }
    bool start_object(size_t) { return Open(); }
    bool start_array(size_t) { return Open(); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& failure) {
        // The library's position is just past the token it stopped on; the
        // message names where that token starts.
        position_ = position >= token.size() ? position - token.size() : 0;
        reason_ = failure.what();
        return false;
    }

    uint64_t bytes() const { return bytes_; }
    size_t position() const { return position_; }
    const std::string& reason() const { return reason_; }

private:
    // The sum is kept even when refused, so bytes_ can exceed limit_ at that point. The shift
    // shows whole MiB rounded down, so a limit of 1.5 MiB reads as "1 MiB".
    bool Add(uint64_t n) {
        bytes_ += n;
        if (bytes_ <= limit_) return true;
        reason_ = "the document's JSON tree would take more than " + std::to_string(limit_ >> 20) +
                  " MiB of memory to read";
        return false;
    }
    bool Value(uint64_t extra) { return Add(ValueBytes(extra)); }
    bool Open() {
        // Depth is checked before bytes are added, so a document that is both too deep and too
        // large reports the nesting. The 1025th container opened inside the others is the first
        // one refused.
        if (++depth_ > kMaxJsonDepth) {
            reason_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        return Add(ContainerBytes());
    }
    bool Close() {
        // Going back down lets sibling containers at one level count as one depth, not as deeper
        // nesting.
        --depth_;
        return true;
    }

    uint64_t limit_;
    uint64_t bytes_ = 0;
    int depth_ = 0;
    // npos means no syntax error was seen. PrecheckJson uses this to tell a limit refusal, whose
    // message is kept as it is, from a syntax error, which is given a position.
    size_t position_ = std::string::npos;
    std::string reason_;
};

// The library's message without its "[json.exception...] " prefix and
// without the position it adds to some messages (ours is added instead).
std::string PlainReason(std::string text) {
    if (text.rfind("[json.exception", 0) == 0) {
        const size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    if (text.rfind("parse error at line ", 0) == 0) {
        const size_t colon = text.find(": ");
        if (colon != std::string::npos) text.erase(0, colon + 2);
    }
    return text;
}

uint64_t TreeBytes(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        uint64_t bytes = ContainerBytes();
        for (const auto& [key, member] : value.items()) bytes += KeyBytes(key.size()) + TreeBytes(member);
        return bytes;
    }
    if (value.is_array()) {
        uint64_t bytes = ContainerBytes();
        for (const auto& element : value) bytes += TreeBytes(element);
        return bytes;
    }
    if (value.is_string()) return StringBytes(value.get_ref<const std::string&>().size());
    if (value.is_binary()) return StringBytes(value.get_binary().size());
    return ValueBytes(0);
}

}  // namespace

uint64_t JsonTreeBytes(const nlohmann::ordered_json& tree) { return TreeBytes(tree); }

std::string TextPosition(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

uint64_t PrecheckJson(std::string_view text, uint64_t treeLimit, std::string* error) {
    Estimate estimate(treeLimit);
    bool parsed = false;
    try {
        // An exception leaving the parse carries no position from the handler, so it is reported
        // with the library's message alone.
        parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &estimate);
    } catch (const std::exception& failure) {
        *error = "not a JSON document: " + PlainReason(failure.what());
        return 0;
    }
    // On success the estimate is returned. A limit refusal returns its own message without the
    // "not a JSON document" prefix.
    if (parsed) return estimate.bytes();
    if (estimate.position() != std::string::npos) {
        *error = "not a JSON document: " + TextPosition(text, estimate.position()) + ": " +
                 PlainReason(estimate.reason());
    } else {
        *error = estimate.reason();
    }
    return 0;
}

}  // namespace host
