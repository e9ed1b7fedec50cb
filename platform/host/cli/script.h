// The command line's script: one action a line, replayed in order, as a user of
// the host would act. Lines starting with '#' are comments.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace host {

class Host;

struct ScriptAction {
    int line = 0;
    int column = 1;  // where the verb starts
    std::string verb;
    std::vector<std::string> args;
};

// Splits a script into actions; words are separated by blanks (spaces, tabs,
// carriage returns), "double quotes" keep blanks inside a word. On failure: no
// actions, and an error naming the line and column.
std::vector<ScriptAction> ParseScript(const std::string& text, std::string* error);

// The script of -c: actions separated by ';', a ';' inside "double quotes"
// staying in its word.
std::string ActionsFromCommandLine(const std::string& text);

struct ScriptContext {
    Host* host = nullptr;
    std::string modulePath;
    std::ostream* out = nullptr;
    // The modal dialogs of the stand-in's log printed so far.
    size_t dialogRunsPrinted = 0;
};

// Runs one action; false with a message when it fails.
bool RunAction(ScriptContext& context, const ScriptAction& action, std::string* error);

}  // namespace host
