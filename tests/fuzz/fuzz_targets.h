// The fuzz targets' checks, shared by the libFuzzer entries (libfuzzer/) and
// the replay of the seed corpora under GoogleTest. Each takes any bytes, must
// never crash, and answers an empty string or what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Reads the bytes as a document file; a document that reads must write, and
// what it writes must read back equal to it.
std::string CheckDocumentRoundTrip(const uint8_t* data, size_t size);

// Parses the bytes as a script and as a -c command line; a parse answers
// actions in line order, each with a column and words without line breaks, or
// no actions and an error naming the line and column.
std::string CheckScriptParse(const uint8_t* data, size_t size);

}  // namespace fuzz
