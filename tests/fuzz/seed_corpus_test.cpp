// Replays every seed of the fuzz targets' corpora (tests/data/fuzz/) through
// the same checks the fuzzers make, so the normal build and the sanitizer
// builds run them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

// Builds the corpus folder path under the data folder named by the environment variable. When the
// variable is unset it falls back to tests/data, relative to the working directory.
fs::path CorpusFolder(const char* name) {
    const char* data = std::getenv("VELMAR_TEST_DATA");
    return fs::path(data ? data : "tests/data") / "fuzz" / name;
}

// Lists only the regular files directly in the folder, in directory order, and skips subfolders. A
// missing folder makes the std::filesystem::directory_iterator constructor throw.
std::vector<fs::path> Seeds(const char* name) {
    std::vector<fs::path> seeds;
    for (const auto& entry : fs::directory_iterator(CorpusFolder(name)))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    return seeds;
}

// Reads the whole file as raw bytes; binary mode keeps line endings and NUL bytes as stored.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const uint8_t* Data(const std::string& bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

TEST(FuzzSeedCorpus, EveryDocumentSeedPassesTheRoundTrip) {
    const auto seeds = Seeds("document");
    // The minimum count makes an empty or misplaced corpus fail instead of passing with no seeds.
    ASSERT_GE(seeds.size(), 5u);
    for (const fs::path& seed : seeds) {
        const std::string bytes = Bytes(seed);
        EXPECT_LT(bytes.size(), 50u * 1024) << seed;
        EXPECT_EQ(fuzz::CheckDocumentRoundTrip(Data(bytes), bytes.size()), "") << seed;
    }
}

TEST(FuzzSeedCorpus, EveryScriptSeedParsesOrFailsWithAPlace) {
    const auto seeds = Seeds("script");
    ASSERT_GE(seeds.size(), 4u);
    for (const fs::path& seed : seeds) {
        const std::string bytes = Bytes(seed);
        EXPECT_EQ(fuzz::CheckScriptParse(Data(bytes), bytes.size()), "") << seed;
    }
}

TEST(FuzzSeedCorpus, EmptyAndOddInputsAreHandled) {
    // Edge inputs: empty text, an unclosed brace, bare CRLF pairs, a lone quote, an unclosed quote
    // after a semicolon, and three NUL bytes. The NUL bytes survive because std::string(3, '\0')
    // takes its length explicitly.
    const std::string inputs[] = {"", "{", "[]", "null", "\r\n\r\n", "\"", "a;\"b;c\"", std::string(3, '\0')};
    for (const std::string& input : inputs) {
        EXPECT_EQ(fuzz::CheckDocumentRoundTrip(Data(input), input.size()), "") << input;
        EXPECT_EQ(fuzz::CheckScriptParse(Data(input), input.size()), "") << input;
    }
}

}  // namespace
