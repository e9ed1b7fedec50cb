// Saving never harms another file and keeps what the user set on the target;
// every failure says why. A document that opens can always be saved and opened
// again. Reading refuses what it cannot afford before building it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "document_file_fixture.h"
#include "host/io/document_file.h"
#include "host/io/document_format.h"
#include "host/io/document_reader.h"
#include "host/io/file_system.h"
#include "host/io/json_precheck.h"
#include "host/model/document.h"
#include "host/model/handle_values.h"
#include "sdk/result_codes.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<host::Document> SmallDocument() {
    auto doc = std::make_unique<host::Document>();
    host::Layer& layer = doc->InsertLayer(0, u"Lines");
    host::Art* path = nullptr;
    doc->NewArt(host::ArtType::path, kHostPlaceInsideLast, layer.Group(), &path);
    return doc;
}

// A scratch path with nothing at it (a link left by an earlier run removed).
fs::path FreshFile(const std::string& name) {
    const fs::path path = ScratchFile(name);
    std::error_code ignored;
    fs::remove(path, ignored);
    return path;
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// No file but the target is left in the folder.
void ExpectOnlyFiles(const fs::path& folder, std::initializer_list<std::string> names) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++count;
        EXPECT_NE(std::find(names.begin(), names.end(), entry.path().filename().string()), names.end())
            << "left behind: " << entry.path();
    }
    EXPECT_EQ(count, names.size());
}

TEST(DocumentSaving, APlantedLinkIsNeverFollowed) {
    // Whatever name a temporary file could have, a link planted under it
    // toward another file leaves that file alone.
    const fs::path target = FreshFile("doc.json");
    const fs::path victim = FreshFile("victim.txt");
    WriteText(victim, "precious");
    for (const char* name : {"doc.json.saving", ".velmar-save-XXXXXX", "doc.json.tmp"})
        fs::create_symlink(victim, FreshFile(name));
    std::string error;
    ASSERT_TRUE(host::SaveDocumentFile(*SmallDocument(), target.string(), &error)) << error;
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_NE(host::LoadDocumentFile(target.string(), &error), nullptr) << error;
}

TEST(DocumentSaving, TheTargetKeepsItsModeAndNothingIsLeftBehind) {
    const fs::path target = FreshFile("private.json");
    std::string error;
    ASSERT_TRUE(host::SaveDocumentFile(*SmallDocument(), target.string(), &error)) << error;
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    ASSERT_TRUE(host::SaveDocumentFile(*SmallDocument(), target.string(), &error)) << error;
    EXPECT_EQ(ModeOf(target), 0600u);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(host::SaveDocumentFile(*SmallDocument(), target.string(), &error)) << error;
    EXPECT_EQ(ModeOf(target), 0640u);
    ExpectOnlyFiles(target.parent_path(), {"private.json"});
}

TEST(DocumentSaving, AReadOnlyTargetIsRefusedAndKept) {
    const fs::path target = FreshFile("locked.json");
    WriteText(target, "old contents");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(host::SaveDocumentFile(*SmallDocument(), target.string(), &error));
    EXPECT_NE(error.find("locked.json: cannot save the document: the file is read-only"), std::string::npos) << error;
    EXPECT_EQ(ReadText(target), "old contents");
    EXPECT_EQ(ModeOf(target), 0444u);
    ExpectOnlyFiles(target.parent_path(), {"locked.json"});
}

TEST(DocumentSaving, ALinkedTargetIsWrittenThrough) {
    const fs::path real = FreshFile("real.json");
    const fs::path link = FreshFile("link.json");
    WriteText(real, "old");
    ASSERT_EQ(chmod(real.c_str(), 0604), 0);
    fs::create_symlink("real.json", link);  // relative, as links often are
    std::string error;
    ASSERT_TRUE(host::SaveDocumentFile(*SmallDocument(), link.string(), &error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(host::LoadDocumentFile(real.string(), &error), nullptr) << error;
    EXPECT_EQ(ModeOf(real), 0604u);
}

TEST(DocumentSaving, LongNamesSaveAndTooLongOnesSayWhy) {
    for (size_t length : {249u, 250u, 254u, 255u}) {
        const fs::path target = FreshFile(std::string(length - 5, 'n') + ".json");
        std::string error;
        EXPECT_TRUE(host::SaveDocumentFile(*SmallDocument(), target.string(), &error)) << length << ": " << error;
        EXPECT_NE(host::LoadDocumentFile(target.string(), &error), nullptr) << length << ": " << error;
    }
    const fs::path tooLong = FreshFile(std::string(256, 'n'));
    std::string error;
    EXPECT_FALSE(host::SaveDocumentFile(*SmallDocument(), tooLong.string(), &error));
    EXPECT_NE(error.find("the name is too long"), std::string::npos) << error;
}

TEST(DocumentSaving, FailuresSayWhy) {
    const fs::path folder = FreshFile("a-folder");
    fs::create_directories(folder);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.string(), "it is a folder"},
        {FreshFile("missing-folder/doc.json").string(), "no such file or folder"},
        {"/dev/null", "it is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(host::SaveDocumentFile(*SmallDocument(), c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    // A full disk, where the system offers one to write on.
    if (fs::exists("/dev/full")) {
        std::string reason;
        // The device itself is refused as a special file; the reason text
        // for a full disk is what the writer reports for ENOSPC.
        EXPECT_EQ(host::SystemReason(ENOSPC), "the disk is full");
    }
}

// A document whose counters sit at the top of their range opens, takes an
// edit, saves and opens again.
TEST(DocumentCounters, ADocumentThatOpensCanBeSavedAndReopened) {
    const std::string text = std::string(R"({"format": "velmar-document", "version": 1,)") +
                             R"("lastHandle": 9007199254740991, "stampCounter": 4294967295,)" +
                             R"("layers": [{"title": "L", "groupStamp": 4294967290, "art": [)" +
                             R"({"type": "path", "closed": false, "anchors": [], "stamp": 4294967295},)" +
                             R"({"type": "path", "closed": false, "anchors": [], "stamp": 4294967290},)" +
                             R"({"type": "path", "closed": false, "anchors": [], "stamp": 7}]}]})";
    std::string error;
    std::unique_ptr<host::Document> doc = host::ReadDocumentText(text, &error);
    ASSERT_NE(doc, nullptr) << error;
    host::Art& group = doc->LayerAt(0)->Group();
    host::Art* first = group.FirstChild();
    host::Art* second = first->Next();
    host::Art* third = second->Next();
    // The order of the stamps is kept; the counter has room again.
    EXPECT_GT(first->Stamp(), second->Stamp());
    EXPECT_GT(second->Stamp(), third->Stamp());
    EXPECT_GT(third->Stamp(), 0u);
    EXPECT_LE(doc->StampCounter(), host::kRenumberStampsAbove);
    // Edits, new art and its handle, then save and reopen.
    for (int i = 0; i < 3; ++i) {
        host::Art* made = nullptr;
        ASSERT_EQ(doc->NewArt(host::ArtType::path, kHostPlaceInsideLast, group, &made), kHostOK);
        doc->NoteChange(*third);
    }
    EXPECT_GT(third->Stamp(), first->Stamp());
    const fs::path target = FreshFile("top.json");
    ASSERT_TRUE(host::SaveDocumentFile(*doc, target.string(), &error)) << error;
    std::unique_ptr<host::Document> again = host::LoadDocumentFile(target.string(), &error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->LayerAt(0)->Group().FirstChild()->Next()->Next()->Stamp(), third->Stamp());
    ASSERT_TRUE(host::SaveDocumentFile(*again, target.string(), &error)) << error;
    EXPECT_NE(host::LoadDocumentFile(target.string(), &error), nullptr) << error;
}

TEST(DocumentReading, ATreeTooLargeForMemoryIsRefusedBeforeItIsBuilt) {
    // Many small numbers: the costliest text for its size.
    std::string text = R"({"format": "velmar-document", "version": 1, "layers": [], "junk": [)";
    for (int i = 0; i < 200000; ++i) text += "0,";
    text += "0]}";
    std::string error;
    const uint64_t tree = host::PrecheckJson(text, UINT64_MAX, &error);
    ASSERT_GT(tree, 0u) << error;
    EXPECT_GT(tree, 10 * text.size());  // the estimate is of the tree, not of the text
    EXPECT_EQ(host::ReadDocumentText(text, &error, tree / 2), nullptr);
    EXPECT_NE(error.find("JSON tree would take more than"), std::string::npos) << error;
    EXPECT_NE(host::ReadDocumentText(text, &error, tree), nullptr) << error;
}

// A save is refused by the estimate of the tree it wrote; reading measures the
// text: both must give the same bytes, or a saved file could still be refused.
TEST(DocumentReading, TheTreeAWriterBuiltIsEstimatedAsItsText) {
    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(
        R"({"format": "velmar-document", "version": 1, "lastHandle": 9007199254740991, "layers": [{"title": "L\u00e9",)"
        R"( "art": [{"type": "path", "closed": false, "anchors": [{"point": [0.5, -1e9], "in": [0, 0], "out": [0, 0]}],)"
        R"( "dictionary": {"k": {"kind": "string", "value": "text \"quoted\""}}}]}]})");
    std::string error;
    EXPECT_EQ(host::JsonTreeBytes(tree), host::PrecheckJson(tree.dump(1), UINT64_MAX, &error)) << error;
}

TEST(DocumentReading, DeepNestingIsRefusedBeforeItIsBuilt) {
    const std::string text = R"({"format": "velmar-document", "version": 1, "layers": [], "junk": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_EQ(host::ReadDocumentText(text, &error), nullptr);
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
}

}  // namespace
}  // namespace host_tests
