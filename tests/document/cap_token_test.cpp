// The line-cap token: its grammar, formatting, editing inside a name, and the
// reader and writer on art names through the host.
#include "document/cap_token.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "conventions_fixture.h"

// Found by argument-dependent lookup when a failing check prints an end.
static std::ostream& operator<<(std::ostream& out, const CapEnd& e) {
    return out << "{" << e.shape << ", " << e.length << "}";
}

namespace document_tests {
namespace {

constexpr CapEnd kNone{kCapNone, 0};

// An optional end of a case.
struct End {
    bool given = false;
    CapEnd value;
    const CapEnd* Get() const { return given ? &value : nullptr; }
};
constexpr End kNotGiven{};
constexpr End Given(int32_t shape, int32_t length) { return End{true, CapEnd{shape, length}}; }

TEST(CapTokenText, ReadsTheFirstTokenOnly) {
    struct Case {
        const char* name;
        CapEnd head, tail;
    };
    const std::vector<Case> cases = {
        {"line (12,3>", {kCapRound, 12}, {kCapSharp, 3}},
        {"(,)", kNone, kNone},
        {"<,7)", kNone, {kCapRound, 7}},
        {"x<5,>", {kCapSharp, 5}, kNone},
        {"<99,00)", {kCapSharp, 99}, {kCapRound, 0}},
        {"a(2,3)b(4,5>", {kCapRound, 2}, {kCapRound, 3}},
        {"线条 (7,8>", {kCapRound, 7}, {kCapSharp, 8}},
        {"(123,4)", kNone, kNone},  // three digits: no token
        {"(-5,3)", kNone, kNone},   // a sign: no token
        {"(1,2", kNone, kNone},
        {"(1;2)", kNone, kNone},
        {"", kNone, kNone},
    };
    for (const Case& c : cases) {
        CapEnd head{kCapRound, 77}, tail{kCapRound, 77};
        ParseCapToken(c.name, head, tail);
        EXPECT_EQ(head, c.head) << c.name;
        EXPECT_EQ(tail, c.tail) << c.name;
    }
}

TEST(CapTokenText, FormatsEachEndOrABareBracket) {
    struct Case {
        End head, tail;
        const char* token;
    };
    const std::vector<Case> cases = {
        {Given(kCapRound, 5), Given(kCapSharp, 12), "(5,12>"},
        {Given(kCapSharp, 3), kNotGiven, "<3,)"},
        {kNotGiven, kNotGiven, "(,)"},
        {Given(kCapNone, 5), Given(kCapNone, 7), "(,)"},
        {kNotGiven, Given(kCapSharp, 0), "(,0>"},
        {Given(kCapRound, 105), Given(kCapSharp, -5), "(5,-5>"},
        {Given(kCapSharp, -99), Given(kCapSharp, -199), "<-99,-99>"},
        {Given(kCapSharp, INT_MIN), Given(kCapRound, INT_MAX), "<-48,47)"},
    };
    for (const Case& c : cases) {
        char buffer[kCapTokenBufferSize];
        FormatCapToken(buffer, c.head.Get(), c.tail.Get());
        EXPECT_STREQ(buffer, c.token);
    }
}

TEST(CapTokenText, EditsTheTokenAndKeepsTheRestOfTheName) {
    struct Case {
        const char* name;
        End head, tail;
        const char* edited;
    };
    const std::vector<Case> cases = {
        {"a(2,3)b", Given(kCapRound, 4), kNotGiven, "a(4,)b"},  // the tail not given is cleared
        {"a(2,3)b", kNotGiven, Given(kCapSharp, 9), "a(,9>b"},
        {"a(2,3)b", Given(kCapNone, 0), kNotGiven, "a(,3)b"},   // only the head loses its cap
        {"a<2,3>b", kNotGiven, Given(kCapNone, 0), "a<2,)b"},   // only the tail loses its cap
        {"a(2,3)b", kNotGiven, kNotGiven, "a(2,3)b"},
        {"rail", Given(kCapRound, 4), kNotGiven, "rail(4,)"},
        {"rail", kNotGiven, kNotGiven, "rail(,)"},
        {"线(2,3)尾", Given(kCapSharp, 5), Given(kCapRound, 6), "线<5,6)尾"},
        {"(1,2)(3,4)", Given(kCapSharp, 7), kNotGiven, "<7,)(3,4)"},
    };
    for (const Case& c : cases) EXPECT_EQ(EditCapToken(c.name, c.head.Get(), c.tail.Get()), c.edited) << c.name;
}

class CapTokenArt : public ConventionsTest {
protected:
    CapTokenArt() { path = MakePath(LayerGroup(0), 3); }

    std::pair<CapEnd, CapEnd> Read(HostArt art) {
        CapEnd head{kCapRound, 1}, tail{kCapRound, 1};
        EXPECT_EQ(ReadCapToken(art, head, tail), kHostOK);
        return {head, tail};
    }

    HostArt path = nullptr;
};

TEST_F(CapTokenArt, ADefaultNameGetsTheTokenOnlyForACap) {
    const CapEnd none = kNone;
    EXPECT_EQ(WriteCapToken(path, &none, &none), kHostOK);
    EXPECT_EQ(WriteCapToken(path, nullptr, &none), kHostOK);
    EXPECT_FALSE(HasCustomName(path)) << "no cap at either end leaves the default name";
    EXPECT_EQ(Read(path), std::make_pair(kNone, kNone));

    const CapEnd head{kCapSharp, 5}, tail{kCapRound, 0};
    ASSERT_EQ(WriteCapToken(path, &head, &tail), kHostOK);
    EXPECT_EQ(NameOf(path), "<5,0)");
    EXPECT_EQ(Read(path), std::make_pair(head, tail));
}

TEST_F(CapTokenArt, BothEndsWithoutCapGiveTheDefaultNameBack) {
    Rename(path, "rail (3,4>");
    const CapEnd none = kNone;
    ASSERT_EQ(WriteCapToken(path, &none, &none), kHostOK);
    EXPECT_FALSE(HasCustomName(path)) << "the whole custom name is dropped";
}

TEST_F(CapTokenArt, ANonAsciiNameKeepsItsCharacters) {
    Rename(path, "线条 (2,3) 甲");
    const CapEnd head{kCapRound, 4};
    ASSERT_EQ(WriteCapToken(path, &head, nullptr), kHostOK);
    EXPECT_EQ(Model(path).Name(), u"线条 (4,) 甲");
    EXPECT_EQ(Read(path), std::make_pair(head, kNone));

    Rename(path, "中文");
    ASSERT_EQ(WriteCapToken(path, nullptr, &head), kHostOK);
    EXPECT_EQ(Model(path).Name(), u"中文(,4)");
}

// The encodings names are converted with, to and from bytes.
std::vector<int32_t> gEncodings;
const HostUnicodeStringSuite* gRealStrings = nullptr;
HostErr RecordFromBytes(const char* bytes, int32_t length, int32_t encoding, HostUString* string) {
    gEncodings.push_back(encoding);
    return gRealStrings->FromBytes(bytes, length, encoding, string);
}
HostErr RecordToBytes(HostUString string, int32_t encoding, HostBlock* block, int32_t* size) {
    gEncodings.push_back(encoding);
    return gRealStrings->ToBytes(string, encoding, block, size);
}

TEST_F(CapTokenArt, NamesAreWrittenBackInTheEncodingTheyWereReadIn) {
    SuiteOverride<HostUnicodeStringSuite> strings(suites::UnicodeString);
    gRealStrings = &strings.Original();
    strings.Slots().FromBytes = &RecordFromBytes;
    strings.Slots().ToBytes = &RecordToBytes;
    gEncodings.clear();
    Rename(path, "笔画 (1,2)");
    const CapEnd head{kCapSharp, 3};
    ASSERT_EQ(WriteCapToken(path, &head, nullptr), kHostOK);
    ASSERT_EQ(gEncodings.size(), 2u) << "read once, written once";
    EXPECT_EQ(gEncodings[0], gEncodings[1]);
    EXPECT_EQ(gEncodings[1], kHostEncodingUtf8);
}

TEST_F(CapTokenArt, ANegativeLengthIsWrittenButReadsAsNoCap) {
    const CapEnd head{kCapRound, -5};
    ASSERT_EQ(WriteCapToken(path, &head, nullptr), kHostOK);
    EXPECT_EQ(NameOf(path), "(-5,)");
    EXPECT_EQ(Read(path), std::make_pair(kNone, kNone));
}

TEST_F(CapTokenArt, UnreadableArtReadsAsNoCapAndCannotBeWritten) {
    const HostArt gone = MakePath(LayerGroup(0), 2, "(5,5)");
    ASSERT_EQ(suites::Art->DisposeArt(gone), kHostOK);
    EXPECT_EQ(Read(gone), std::make_pair(kNone, kNone));
    const CapEnd head{kCapRound, 4};
    EXPECT_EQ(WriteCapToken(gone, &head, nullptr), kHostErrBadHandle);
}

TEST_F(CapTokenArt, TokensSurviveSavingAndOpening) {
    struct Case {
        const char* start;  // null: the default name
        End head, tail;
    };
    const std::vector<Case> cases = {
        {nullptr, Given(kCapSharp, 5), Given(kCapRound, 0)},
        {"线 (1,1)", Given(kCapRound, 32), Given(kCapSharp, 7)},
        {"rail", kNotGiven, Given(kCapSharp, 2)},
        {"a<2,3>b", Given(kCapNone, 0), kNotGiven},
    };
    std::vector<std::pair<CapEnd, CapEnd>> written;
    for (const Case& c : cases) {
        const HostArt art = MakePath(LayerGroup(1), 2, c.start);
        ASSERT_EQ(WriteCapToken(art, c.head.Get(), c.tail.Get()), kHostOK);
        written.push_back(Read(art));
    }
    SaveAndReopen();
    size_t i = 0;
    for (host::Art* art = LayerModel(1).Group().FirstChild(); art; art = art->Next(), ++i) {
        ASSERT_LT(i, written.size());
        EXPECT_EQ(Read(art->Handle()), written[i]) << i;
    }
    EXPECT_EQ(i, written.size());
    EXPECT_EQ(Model(Doc().LayerAt(1)->Group().FirstChild()->Next()->Handle()).Name(), u"线 (32,7>");
}

}  // namespace
}  // namespace document_tests
