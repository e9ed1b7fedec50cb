// FindResourceW, LoadResource, LockResource and SizeofResource over the built
// module, with its plug-in property list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_files.h"
#include "resources/resource_ids.h"
#include "win32/property_list.h"
#include "win32/standin.h"
#include "win32/windows.h"

namespace {

using win32::PropertyCode;
using win32_test::ScopedModule;

// Each test gets its own loaded copy of the built module, freed when the test ends; SetUp stops
// the test if loading failed.
class ResourceLoadersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(module_.get(), nullptr) << StandInLastLoadError(); }

    // Goes find, load, lock, then copies SizeofResource bytes from the locked pointer; an absent
    // resource gives an empty vector, so callers check for empty first.
    std::vector<uint8_t> Load(LPCWSTR name, LPCWSTR type) {
        const HRSRC resource = FindResourceW(module_.get(), name, type);
        if (!resource) return {};
        const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module_.get(), resource)));
        EXPECT_NE(data, nullptr);
        return std::vector<uint8_t>(data, data + SizeofResource(module_.get(), resource));
    }

    ScopedModule module_;
};

TEST_F(ResourceLoadersTest, PropertyListNamesTheEntryPoint) {
    const std::vector<uint8_t> bytes = Load(MAKEINTRESOURCEW(kPropertyListId), kPropertyListType);
    ASSERT_FALSE(bytes.empty());
    std::vector<win32::Property> properties;
    std::string problem;
    ASSERT_TRUE(win32::ReadPropertyList(bytes.data(), bytes.size(), &properties, &problem)) << problem;

    // The four properties come in stored order kind, ivrs, wx86, pinm, all with vendor ADBE and id
    // 0.
    ASSERT_EQ(properties.size(), 4u);
    const uint32_t keys[] = {PropertyCode("kind"), PropertyCode("ivrs"), PropertyCode("wx86"), PropertyCode("pinm")};
    for (size_t i = 0; i < properties.size(); ++i) {
        EXPECT_EQ(properties[i].vendor, PropertyCode("ADBE")) << i;
        EXPECT_EQ(properties[i].key, keys[i]) << i;
        EXPECT_EQ(properties[i].id, 0u) << i;
    }
    // The kind value is four bytes with no terminator, so it is compared as raw bytes rather than
    // through PropertyText.
    EXPECT_EQ(std::string(properties[0].value.begin(), properties[0].value.end()), "SPEA");
    EXPECT_EQ(win32::PropertyInteger(properties[1]), 2);
    EXPECT_EQ(win32::PropertyText(properties[2]), "PluginMain");
    EXPECT_EQ(win32::PropertyText(properties[3]), "Velmar");
}

// Types and names given as texts match without regard to case; "#n" is the
// ordinal n.
TEST_F(ResourceLoadersTest, TypesAndNamesByTextOrOrdinal) {
    const HRSRC byOrdinal = FindResourceW(module_.get(), MAKEINTRESOURCEW(16000), u"PIPL");
    ASSERT_NE(byOrdinal, nullptr);
    // Each way of asking for the same resource answers the same handle.
    EXPECT_EQ(FindResourceW(module_.get(), u"#16000", u"pipl"), byOrdinal);
    EXPECT_EQ(FindResourceW(module_.get(), MAKEINTRESOURCEW(16000), u"Pipl"), byOrdinal);
    // Each property is a 16-byte head plus its value padded to 4: kind and ivrs hold 4 bytes for
    // 20 each, "PluginMain" with terminator is 11, padded to 12 for 28, "Velmar" with terminator
    // 7, padded to 8 for 24.
    EXPECT_EQ(SizeofResource(module_.get(), byOrdinal), 100u);  // header 8, properties 20 + 20 + 28 + 24

    // String 100 lives in block 100 / 16 + 1 = 7.
    EXPECT_NE(FindResourceW(module_.get(), MAKEINTRESOURCEW(7), RT_STRING), nullptr);
    // "#6" names the string type by ordinal, as RT_STRING does.
    EXPECT_NE(FindResourceW(module_.get(), u"#7", u"#6"), nullptr);
}

TEST_F(ResourceLoadersTest, AbsentResourcesAnswerNull) {
    const struct {
        LPCWSTR name;
        LPCWSTR type;
    } absent[] = {
        {MAKEINTRESOURCEW(16001), u"PIPL"},
        {MAKEINTRESOURCEW(16000), u"PIP"},
        {MAKEINTRESOURCEW(16000), u"PIPLX"},
        {MAKEINTRESOURCEW(16000), RT_RCDATA},
        {MAKEINTRESOURCEW(16099), RT_DIALOG},
        {MAKEINTRESOURCEW(2), RT_STRING},
        {u"PIPL", u"PIPL"},
        {u"#", u"PIPL"},
        {u"#99999", u"PIPL"},
        {nullptr, u"PIPL"},
        {MAKEINTRESOURCEW(16000), nullptr},
    };
    // A missing ordinal, partial or longer type text, wrong types, a string block not stored, a
    // text name for a resource named by ordinal, "#" with no digits or too large a number, and
    // null queries all answer null.
    for (const auto& a : absent) {
        EXPECT_EQ(FindResourceW(module_.get(), a.name, a.type), nullptr);
    }
    // Null handles answer null or zero.
    EXPECT_EQ(LoadResource(module_.get(), nullptr), nullptr);
    EXPECT_EQ(SizeofResource(module_.get(), nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

// A resource handle is good only with the module that found it; a freed module
// answers nothing.
TEST_F(ResourceLoadersTest, HandlesAreCheckedAgainstTheirModule) {
    const HRSRC resource = FindResourceW(module_.get(), MAKEINTRESOURCEW(16000), u"PIPL");
    ASSERT_NE(resource, nullptr);
    // A second load of the same file is another module, and it refuses the first module's handle.
    HMODULE other = StandInLoadModuleResources(VELMAR_MODULE_PATH);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(LoadResource(other, resource), nullptr);
    EXPECT_EQ(SizeofResource(other, resource), 0u);
    const HRSRC inOther = FindResourceW(other, MAKEINTRESOURCEW(16000), u"PIPL");
    ASSERT_NE(inOther, nullptr);
    // After freeing, its own handle and a fresh lookup answer nothing.
    StandInFreeModuleResources(other);

    EXPECT_EQ(FindResourceW(other, MAKEINTRESOURCEW(16000), u"PIPL"), nullptr);
    EXPECT_EQ(LoadResource(other, inOther), nullptr);
    EXPECT_EQ(SizeofResource(other, inOther), 0u);
    int notAModule = 0;
    // Pointers that are neither a module nor a resource handle are refused.
    EXPECT_EQ(FindResourceW(reinterpret_cast<HMODULE>(&notAModule), MAKEINTRESOURCEW(16000), u"PIPL"), nullptr);
    EXPECT_EQ(LoadResource(module_.get(), reinterpret_cast<HRSRC>(&notAModule)), nullptr);
    // Freeing the other module leaves this module's handle working.
    EXPECT_NE(LoadResource(module_.get(), resource), nullptr);
}

}  // namespace
