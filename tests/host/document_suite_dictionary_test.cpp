// AI Document Suite function 29: the open document's dictionary.
#include <gtest/gtest.h>

#include "document_fixture.h"

namespace host_tests {
namespace {

class DocumentSuiteDictionary : public DocumentTest {
protected:
    // These two suites are added on top of the four tables the base fixture acquires.
    DocumentSuiteDictionary() {
        documents = AcquireTable<HostDocumentSuite>(host, kHostDocumentSuite, kHostDocumentSuiteVersion);
        dict = AcquireTable<HostDictionarySuite>(host, kHostDictionarySuite, kHostDictionarySuiteVersion);
    }
    const HostDocumentSuite* documents = nullptr;
    const HostDictionarySuite* dict = nullptr;
};

TEST_F(DocumentSuiteDictionary, IsTheOpenDocumentsOwnAndNeedsNoRelease) {
    HostDictionary d = nullptr;
    ASSERT_EQ(documents->GetDocumentDictionary(&d), kHostOK);
    ASSERT_EQ(dict->SetReal(d, dict->MakeKey("StrokeInterval"), 0.5), kHostOK);
    // A real set through the suite handle is read back from the model's own dictionary, so the
    // handle names that dictionary and not a copy.
    EXPECT_EQ(*doc->Dict().Get<double>("StrokeInterval"), 0.5);
    HostDictionary again = nullptr;
    ASSERT_EQ(documents->GetDocumentDictionary(&again), kHostOK);
    EXPECT_EQ(again, d);

    // The handle follows the open document.
    auto replacement = std::make_unique<host::Document>();
    replacement->Dict().Set("StrokeInterval", 2.0);
    // `taken` keeps the first document alive until the test ends. The old handle `d` then reads
    // 2.0 from the replacement, so it follows whichever document is open.
    auto taken = host.TakeDocument();
    host.SetDocument(std::move(replacement));
    double interval = 0;
    ASSERT_EQ(dict->GetReal(d, dict->MakeKey("StrokeInterval"), &interval), kHostOK);
    EXPECT_EQ(interval, 2.0);
}

TEST_F(DocumentSuiteDictionary, WithoutADocumentThereIsNone) {
    auto taken = host.TakeDocument();
    // The output is preset so the test can see that a failing call leaves it untouched.
    HostDictionary d = reinterpret_cast<HostDictionary>(uintptr_t{0x17});
    EXPECT_EQ(documents->GetDocumentDictionary(&d), kHostErrNoDocument);
    EXPECT_EQ(d, reinterpret_cast<HostDictionary>(uintptr_t{0x17}));
    // With no document, a null output pointer still answers `kHostErrBadParam`, so the parameter
    // check comes before the document check.
    EXPECT_EQ(documents->GetDocumentDictionary(nullptr), kHostErrBadParam);
    host.SetDocument(std::move(taken));
}

}  // namespace
}  // namespace host_tests
