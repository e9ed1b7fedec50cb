// The gray ramp document of the reference scenes (tests/scenes/common/
// ramp-lines.json) with a binary entry stored in the dictionary of its layer
// "Lines": how a damaged or foreign document stores a layer's setting.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gray_png_file.h"
#include "host/io/base64.h"

namespace host_tests {

// The document's text with the entry KEY holding the bytes; without an entry
// when there are none.
inline std::string RampDocumentWithLayerEntry(const std::string& key, const std::vector<uint8_t>& bytes) {
    std::string text =
        ReadWholeFile(std::filesystem::path(VELMAR_SOURCE_DIR) / "tests" / "scenes" / "common" / "ramp-lines.json");
    if (bytes.empty()) return text;
    const std::string title = "\"title\": \"Lines\",";
    const size_t at = text.find(title);
    if (at == std::string::npos) return std::string();
    text.insert(at + title.size(), " \"dictionary\": {\"" + key + "\": {\"kind\": \"binary\", \"value\": \"" +
                                       host::EncodeBase64(bytes) + "\"}},");
    return text;
}

}  // namespace host_tests
