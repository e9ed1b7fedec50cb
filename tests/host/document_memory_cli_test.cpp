// A document the host saves is one it can open again: a save whose file would
// take more memory to read back than reading may take is refused, says why and
// leaves the file as it was. VELMAR_DOCUMENT_MEMORY_MB holds reading to a few
// MiB, so that a small document shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// 400 plain two-anchor lines written without a style: saved, each line gains
// its style, stamp and attributes, about twice the memory to read.
std::string LeanDocument() {
    std::string lines;
    for (int i = 0; i < 400; ++i) {
        const std::string y = std::to_string(i);
        const std::string a = "[0," + y + "]", b = "[100," + y + "]";
        lines += std::string(i ? "," : "") + R"({"type":"path","closed":false,"anchors":[)" + R"({"point":)" + a +
                 R"(,"in":)" + a + R"(,"out":)" + a + R"(},{"point":)" + b + R"(,"in":)" + b + R"(,"out":)" + b + "}]}";
    }
    return R"({"format":"velmar-document","version":1,"layers":[{"title":"Lines","art":[)" + lines + "]}]}";
}

class DocumentMemory : public PreviewScriptTest {};

TEST_F(DocumentMemory, ASaveThatCouldNotBeOpenedAgainIsRefused) {
    std::ofstream(folder_ / "lean.json") << LeanDocument();
    const struct {
        const char* environment;
        bool saved;
        const char* said;
    } cases[] = {
        {"VELMAR_DOCUMENT_MEMORY_MB=1 ", false,
         "kept.json: cannot save the document: reading it back would take more than 1 MiB of memory"},
        {"VELMAR_DOCUMENT_MEMORY_MB=4 ", true, "opened kept.json"},
        {"", true, "opened kept.json"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder_ / "kept.json") << "the file before";
        std::string output;
        EXPECT_EQ(RunScript("save", "open lean.json\nsave kept.json\nopen kept.json\n", &output, c.environment), c.saved)
            << c.environment << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << c.environment << output;
        if (!c.saved) {
            EXPECT_TRUE(ReadWholeFile(folder_ / "kept.json") == "the file before") << c.environment;
        }
    }
}

}  // namespace
}  // namespace host_tests
