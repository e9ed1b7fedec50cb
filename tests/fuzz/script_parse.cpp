/*
 * Checks the script parser on any bytes, parsing them once as a script and once after turning them
 * into actions from a command line. A failed parse must answer no actions and an error that starts
 * with "line " and holds ", column ". A successful parse must answer actions whose lines strictly
 * rise, whose columns are at least 1, and whose verbs and words hold no line break.
 */
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "host/cli/script.h"

namespace fuzz {

namespace {

std::string CheckParse(const std::string& text) {
    std::string error;
    const std::vector<host::ScriptAction> actions = host::ParseScript(text, &error);
    if (!error.empty()) {
        if (!actions.empty()) return "a failed parse answered actions";
        if (error.rfind("line ", 0) != 0 || error.find(", column ") == std::string::npos)
            return "an error names no line and column: " + error;
        return {};
    }
    int previousLine = 0;
    for (const host::ScriptAction& action : actions) {
        // A verb may be an empty quoted word (""): the runner refuses it by name.
        if (action.verb.find('\n') != std::string::npos) return "a verb holds a line break";
        for (const std::string& arg : action.args)
            if (arg.find('\n') != std::string::npos) return "a word holds a line break";
        // previousLine starts at 0, so the first action's line must be at least 1. Two actions on
        // the same line fail this check.
        if (action.line <= previousLine) return "actions out of line order";
        if (action.column < 1) return "an action without a column";
        previousLine = action.line;
    }
    return {};
}

}  // namespace

std::string CheckScriptParse(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string failure = CheckParse(text);
    if (!failure.empty()) return "script: " + failure;
    // The command-line text is parsed as a script, so the same contract applies to it.
    failure = CheckParse(host::ActionsFromCommandLine(text));
    if (!failure.empty()) return "command line: " + failure;
    return {};
}

}  // namespace fuzz
