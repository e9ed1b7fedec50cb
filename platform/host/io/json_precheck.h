// A pass over a document file's text before its JSON tree is built: finds
// syntax errors with their line and column, and refuses text whose tree would
// take more memory than a document may, or nest deeper than a reader goes.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace host {

// The deepest nesting of JSON arrays and objects a document file may hold.
constexpr int kMaxJsonDepth = 1024;

// The bytes the JSON tree of the text is estimated to take; 0 and a reason
// ("not a JSON document: line 3, column 7: ...") when the text is no JSON, nests deeper than
// kMaxJsonDepth or would take more than `treeLimit` bytes.
uint64_t PrecheckJson(std::string_view text, uint64_t treeLimit, std::string* error);

// The same estimate for a tree a writer built: what reading its text back
// will take.
uint64_t JsonTreeBytes(const nlohmann::ordered_json& tree);

// Line and column (from 1) of a byte offset of the text.
std::string TextPosition(std::string_view text, size_t offset);

}  // namespace host
