// What a user of the command-line host meets when a script, a document or the
// order of actions is not what it should be: each case exits with the
// documented code and says what is wrong, where; nothing crashes or hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "address_sanitizer.h"
#include "host_files.h"
#include "host_program.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

struct HostRun {
    int exitCode = -1;  // -1: killed by a signal (a crash) or timed out
    std::string output;
};

fs::path Scratch(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = std::string(info->test_suite_name()) + "." + info->name();
    const fs::path dir = fs::path(::testing::TempDir()) / ("velmar-reliability-" + std::to_string(getpid())) / test;
    // Process ids come round again: a folder an earlier run left under this one's
    // id is emptied the first time a test asks for it.
    static std::string emptied;
    if (emptied != test) {
        fs::remove_all(dir);
        emptied = test;
    }
    fs::create_directories(dir);
    return dir / name;
}

// Runs velmar-host with the arguments (already quoted for the shell), at most
// 60 seconds, with the environment assignments in front.
HostRun RunHost(const std::string& arguments, const std::string& environment = "") {
    const fs::path log = Scratch("host.log");
    const std::string command =
        environment + " timeout -s KILL 60 " + HostCommand(arguments + " > '" + log.string() + "' 2>&1");
    const int status = std::system(command.c_str());
    HostRun run;
    run.exitCode = WIFEXITED(status) && WEXITSTATUS(status) != 137 ? WEXITSTATUS(status) : -1;
    run.output = ReadAll(log);
    return run;
}

HostRun RunScript(const std::string& text, const std::string& environment = "") {
    const fs::path script = Scratch("job.script");
    std::ofstream(script, std::ios::binary) << text;
    return RunHost("'" + script.string() + "'", environment);
}

const std::string kExample = VELMAR_SOURCE_DIR "/examples/engrave.json";

#define EXPECT_SAID(run, text) EXPECT_NE((run).output.find(text), std::string::npos) << (run).output

TEST(ScriptParsing, CarriageReturnsAndBlankLinesAreWhiteSpace) {
    const HostRun run = RunScript("open " + kExample + "\r\n\r\n   \r\n\t\r\nstart\r\nselect Original/0\r\nshutdown\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_SAID(run, "selected 1 art");
}

TEST(ScriptParsing, AQuotedSemicolonStaysInItsWord) {
    const fs::path odd = Scratch("a;b.json");
    fs::copy_file(kExample, odd);
    const HostRun run = RunHost("-c 'open \"" + odd.string() + "\"; close'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_SAID(run, "opened " + odd.string());
}

// Inside double quotes \" is a quote and \\ a backslash, so a dialog's actions
// can type text with blanks, or none, as the user types it: "3 mm" in the Line
// Interval dialog is read in millimetres, an empty edit keeps the value.
TEST(ScriptParsing, EscapedQuotesTypeTextWithBlanksIntoADialog) {
    const struct {
        const char* typed;  // as written inside the dialog's actions
        const char* shown;  // what the dialog shows when opened again
    } cases[] = {
        {R"(\"3 mm\")", "8.5039 pt"},
        {R"(\" 1 in \")", "72 pt"},
        {R"(\"\")", "2 pt"},
        {R"(\"-0\")", "0.01 pt"},
    };
    for (const auto& c : cases) {
        const HostRun run = RunScript("open " + kExample + "\nstart\nselect Original/0\nflyout 101\n" +
                                      "dialog \"type 4 2, ok\"\nflyout 102\n" + "dialog \"type 4 " + c.typed +
                                      ", ok\"\nflyout 102\ndialog \"read 4, cancel\"\nflyout 102\n");
        EXPECT_EQ(run.exitCode, 0) << c.typed << "\n" << run.output;
        EXPECT_SAID(run, std::string("reads \"") + c.shown + "\"") << c.typed;
    }
    // A quoted ; stays in its word on the command line too, escaped quotes or not.
    const HostRun line = RunHost(R"(-c 'open ")" + kExample + R"("; start; dialog "type 4 \"a;b\", cancel"; list')");
    EXPECT_EQ(line.exitCode, 0) << line.output;
}

TEST(ScriptParsing, ErrorsNameLineAndColumnAndExitWithOne) {
    const struct {
        const char* name;
        std::string script;
        const char* said;
    } cases[] = {
        {"unclosed quote", "# a comment\nlist\n  open \"doc.json\n", "line 3, column 8: a quote is not closed"},
        {"unknown verb", "\n\n    frobnicate 1\n", "line 3, column 5: unknown action 'frobnicate'"},
        {"failing action", "open /nonexistent/doc.json\n", "line 1, column 1: /nonexistent/doc.json: cannot open"},
    };
    for (const auto& c : cases) {
        const HostRun run = RunScript(c.script);
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.output;
        EXPECT_SAID(run, c.said) << c.name;
    }
    // The command line itself is wrong: usage, exit 2.
    EXPECT_EQ(RunHost("--no-such-option").exitCode, 2);
}

TEST(ScriptFiles, AFolderOrFifoIsNoScript) {
    const HostRun folder = RunHost("'" + Scratch("").string() + "'");
    EXPECT_EQ(folder.exitCode, 1) << folder.output;
    EXPECT_SAID(folder, "it is a folder");
    const fs::path fifo = Scratch("fifo.script");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const HostRun pipe = RunHost("'" + fifo.string() + "'");
    EXPECT_EQ(pipe.exitCode, 1) << pipe.output;
    EXPECT_SAID(pipe, "not a regular file");
}

TEST(DocumentFiles, SpecialFilesAreRefusedAtOnce) {
    const fs::path fifo = Scratch("doc.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const HostRun pipe = RunHost("-c 'open " + fifo.string() + "'");
    EXPECT_EQ(pipe.exitCode, 1) << pipe.output;
    EXPECT_SAID(pipe, fifo.string() + ": it is a FIFO, not a regular file");
    const HostRun folder = RunHost("-c 'open " + Scratch("").parent_path().string() + "'");
    EXPECT_EQ(folder.exitCode, 1) << folder.output;
    EXPECT_SAID(folder, "it is a folder");
}

TEST(DocumentFiles, ANumberOverflowNamesItsLineAndColumn) {
    const fs::path doc = Scratch("overflow.json");
    std::ofstream(doc) << "{\"format\": \"velmar-document\",\n \"version\": 1e999,\n \"layers\": []}\n";
    const HostRun run = RunHost("-c 'open " + doc.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_SAID(run, "not a JSON document: line 2, column 13: number overflow parsing '1e999'");
}

TEST(ModuleLifetime, ASecondStartIsRefused) {
    const HostRun run = RunHost("-c 'open " + kExample + "; start; start; list'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_SAID(run, "line 3, column 2: the plug-in is already started");
}

// After "unload" the module's suites are released: the host reloads it before
// delivering anything else, a panel callback or the shutdown at quitting.
TEST(ModuleLifetime, AnUnloadedModuleIsReloadedBeforeItHearsAnything) {
    const fs::path preview = Scratch("preview.png");
    const HostRun run = RunHost("-c 'open " + kExample + "; start; select Original/0; flyout 101; unload; flyout 138; " +
                            "preview " + preview.string() + "; unload; send \"AI Menu\" \"AI Go\"; unload'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_SAID(run, "preview ");
    EXPECT_TRUE(fs::exists(preview));
    const HostRun quit = RunHost("-c 'open " + kExample + "; start; unload'");
    EXPECT_EQ(quit.exitCode, 0) << quit.output;
}

// The panel's and its dialogs' own window messages after "unload" reach the
// module only once it is reloaded: every gesture takes as on a loaded module
// (the divider edit losing focus used to call a suite released at unload).
TEST(ModuleLifetime, PanelGesturesAfterAnUnloadReachTheReloadedModule) {
    const struct {
        const char* gesture;
        const char* read;
        const char* said;
    } cases[] = {
        {"panel-type 24 Rims", "panel-read 24", "panel 24: \"Rims\""},
        {"panel-type 14 80", "panel-read 14", "panel 14: \"75\""},
        {"panel-double-click below 0 \"type 4 50, type 6 12.5, ok\"", "panel-read 4", "  50 % | 12.5 %\n"},
    };
    for (const auto& c : cases) {
        const fs::path saved = Scratch("saved-" + std::to_string(&c - cases) + ".json");
        const HostRun run = RunScript("open " + kExample + "\nstart\nlayer Lines\nunload\n" + c.gesture +
                                      "\nunload\n" + c.read + "\nsave " + saved.string() + "\n");
        EXPECT_EQ(run.exitCode, 0) << c.gesture << ": " << run.output;
        EXPECT_SAID(run, c.said) << c.gesture;
    }
    // The divider typed after the unload is the layer's in the saved document.
    const nlohmann::json saved = nlohmann::json::parse(ReadAll(Scratch("saved-0.json")), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    bool found = false;
    for (const nlohmann::json& layer : saved["layers"])
        if (layer["title"] == "Lines") found = layer["dictionary"]["dvdr"]["value"] == "Rims";
    EXPECT_TRUE(found);
}

// What the plug-in registered stays with the host across an unload: the
// reloaded plug-in still answers its notifications, its Window menu item and
// its tool's cursor. Each session runs without and with an unload at {unload}
// (the next action reloads the module), and ends the same: the file written
// at {out} is the same to the byte, or else the same is printed.
TEST(ModuleLifetime, ASessionWithAnUnloadEndsAsOneWithout) {
    const std::string examples = VELMAR_SOURCE_DIR "/examples/";
    const struct {
        const char* name;
        std::string actions;
        const char* out;  // the written file's extension, or null: the printed text is compared
        const char* said;
    } cases[] = {
        // A moved line re-renders the preview (art objects changed).
        {"move after Show Engrave",
         "open " + kExample + "; start; select Original/0; flyout 101; dialog \"type 4 2, ok\"; flyout 102; " +
             "{unload}flyout 138; move Lines/3 20 10; preview {out}",
         ".png", "moved Lines/3"},
        // The fusing layer's links and stamps follow the document's changes.
        {"fusing links",
         "open " + examples + "fusing.json; start; {unload}select Original/0; flyout 101; move Fused/1 3 2; " +
             "save {out}",
         ".json", "saved "},
        // The Window menu item hides and shows the panel, and its check mark follows.
        {"Window menu",
         "open " + kExample + "; start; {unload}menu \"Engrave Panel\"; list; menu \"Engrave Panel\"; list", nullptr,
         "menu item \"Engrave Panel\": 0, not checked"},
        // The spiro blend tool shows its cursors.
        {"tool cursor",
         "open " + examples + "spiro-blend.json; start; {unload}tool \"Spiro Blend Tool\"; click 0 101; " +
             "track 0 30.5; track 50 50",
         nullptr, "cursor 16076"},
    };
    auto replace = [](std::string text, const std::string& key, const std::string& by) {
        const size_t at = text.find(key);
        return at == std::string::npos ? text : text.replace(at, key.size(), by);
    };
    for (const auto& c : cases) {
        std::string ended[2];
        for (int unload = 0; unload < 2; ++unload) {
            const fs::path out = Scratch(std::string(unload ? "with" : "without") + "-unload" + (c.out ? c.out : ""));
            const std::string actions =
                replace(replace(c.actions, "{unload}", unload ? "unload; " : ""), "{out}", out.string());
            const HostRun run = RunHost("-c '" + actions + "'");
            EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.output;
            EXPECT_SAID(run, c.said) << c.name;
            ended[unload] = c.out ? ReadAll(out) : replace(run.output, "SP Access/Unload: 0\n", "");
        }
        EXPECT_FALSE(ended[0].empty()) << c.name;
        if (c.out)
            EXPECT_TRUE(ended[0] == ended[1]) << c.name << ": the file written differs after an unload";
        else
            EXPECT_EQ(ended[0], ended[1]) << c.name << ": said otherwise after an unload";
    }
}

// A preview without a pixel says why: scrolled far off the image, the image is
// out of view; with the image in view but the grid beyond the preview's memory
// (the alert said so), no preview could be made at this interval and zoom.
TEST(Preview, AnEmptyPreviewSaysWhy) {
    const struct {
        const char* before;
        const char* environment;
        const char* said;
    } cases[] = {
        {"scroll 100000 0; ", "", "the original image is out of view"},
        {"", "VELMAR_PREVIEW_MEMORY_MB=1", "no preview could be made at this line interval and zoom"},
    };
    for (const auto& c : cases) {
        const fs::path preview = Scratch("preview.png");
        const HostRun run = RunHost("-c 'open " + kExample + "; start; select Original/0; flyout 101; " + c.before +
                                        "flyout 138; preview " + preview.string() + "'",
                                    c.environment);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_SAID(run, std::string("the preview is empty (0 x 0 pixels): ") + c.said + "; nothing written to");
        EXPECT_FALSE(fs::exists(preview));
    }
}

// A line interval of 0.01 pt at zoom 8 asks for a grid of about 40,000 x
// 30,000 pixels: the host says why there is no new preview, and the preview
// keeps the grid it had.
TEST(Preview, AGridBeyondTheMemoryBoundIsRefusedWithAnAlert) {
    const fs::path before = Scratch("before.png"), after = Scratch("after.png");
    const HostRun run = RunHost("-c 'open " + kExample + "; start; select Original/0; flyout 101; " +
                                    "dialog \"type 4 2, ok\"; flyout 102; flyout 138; preview " + before.string() +
                                    "; dialog \"type 4 0.01, ok\"; flyout 102; zoom 8; flyout 138; flyout 138; " +
                                    "preview " + after.string() + "'",
                                "VELMAR_PREVIEW_MEMORY_MB=200");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_SAID(run, "alert: The preview cannot be made at this line interval and zoom: it needs ");
    EXPECT_SAID(run, "more than the 200 MB set aside for it");
    EXPECT_SAID(run, "preview 300 x 400 written to " + after.string());
}

// A grid beyond the bound comes only of a zoom below the interval's finest
// resolution, which is held up to it: zooming out shows more of the image at
// that resolution, zooming in less. The alert says the way that helps.
TEST(Preview, TheMemoryAlertSaysTheWayThatHelps) {
    const fs::path after = Scratch("zoomed-in.png");
    const HostRun run = RunHost("-c 'open " + kExample + "; start; select Original/0; flyout 101; " +
                                    "dialog \"type 4 0.1, ok\"; flyout 102; zoom 0.25; flyout 138; zoom 64; preview " +
                                    after.string() + "'",
                                "VELMAR_PREVIEW_MEMORY_MB=500");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_SAID(run, "more than the 500 MB set aside for it. Widen the line interval or zoom in.");
    EXPECT_SAID(run, "preview 2000 x 1500 written to " + after.string());
}

// A stored interval the dialog could not have set reads as the default: the
// preview is the one of a document with the default interval, made as fast.
TEST(Preview, AStoredIntervalOutOfRangeReadsAsTheDefault) {
    nlohmann::json document = nlohmann::json::parse(ReadAll(kExample));
    std::string reference;
    for (const nlohmann::json& value : {nlohmann::json(1.0), nlohmann::json("Infinity"), nlohmann::json(1e308),
                                        nlohmann::json("NaN"), nlohmann::json(0), nlohmann::json(-3)}) {
        document["dictionary"]["StrokeInterval"] = {{"kind", "real"}, {"value", value}};
        const fs::path doc = Scratch("interval.json"), preview = Scratch("interval.png");
        std::ofstream(doc) << document.dump();
        const HostRun run = RunHost("-c 'open " + doc.string() + "; start; select Original/0; flyout 101; " +
                                    "flyout 138; preview " + preview.string() + "; save " + doc.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << value << ": " << run.output;
        const std::string png = ReadAll(preview);
        if (reference.empty()) reference = png;
        EXPECT_FALSE(png.empty()) << value;
        EXPECT_EQ(png, reference) << value;
        // The stored value is kept as it was.
        EXPECT_EQ(nlohmann::json::parse(ReadAll(doc))["dictionary"]["StrokeInterval"]["value"], value);
    }
}

// A spiro blend of two rails of 500 anchors, 400 steps a segment: its update
// makes some 200,000 cross-curves. Held to a small address space, the host
// runs out of memory somewhere in the update that follows start-up, in the
// plug-in's work or in the host's delivery around it: wherever, the script
// stops with "out of memory" (or the update fits); the host never aborts.
TEST(Memory, RunningOutDuringAnUpdateStopsTheScriptWithAMessage) {
#if defined(VELMAR_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit in a limited address space";
#else
    nlohmann::json rails = nlohmann::json::array();
    for (const double x : {-70.0, 70.0}) {
        nlohmann::json anchors = nlohmann::json::array();
        for (int i = 0; i < 500; ++i) {
            const nlohmann::json point = {x, 100 - 0.4 * i};
            anchors.push_back({{"point", point}, {"in", point}, {"out", point}, {"corner", 1}});
        }
        rails.push_back({{"type", "path"}, {"closed", false}, {"anchors", anchors}});
    }
    const nlohmann::json blend = {{"type", "pluginArt"},
                                  {"group", "Ostrand Spiro Blend"},
                                  {"data", "AADIQw=="},  // float32 400
                                  {"dictionary", {{"version", {{"kind", "integer"}, {"value", 1}}}}},
                                  {"dirty", true},
                                  {"edit", {{"children", rails}}},
                                  {"result", {{"children", nlohmann::json::array()}}}};
    const nlohmann::json document = {{"format", "velmar-document"},
                                     {"version", 1},
                                     {"layers", {{{"title", "Blend"}, {"art", {blend}}}}}};
    const fs::path doc = Scratch("blend.json");
    std::ofstream(doc) << document.dump();
    for (const char* limit : {"130000", "150000", "170000"}) {
        const HostRun run = RunHost("-c 'open " + doc.string() + "; start; shutdown'",
                                    std::string("ulimit -v ") + limit + " &&");
        EXPECT_GE(run.exitCode, 0) << limit << ": " << run.output;
        if (run.exitCode != 0) {
            EXPECT_SAID(run, "out of memory") << limit;
        }
    }
#endif
}

}  // namespace
}  // namespace host_tests
