// velmar-host: the stand-in host on the command line. It loads the plug-in module
// and replays a script of user actions, from a file or from -c.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

#include "host/cli/action_table.h"
#include "host/cli/script.h"
#include "host/host.h"
#include "host/plugin_module.h"

namespace {

// Exit codes: 0 the script ran to its end, 1 it could not be read or parsed or
// an action failed, 2 the command line itself is wrong.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Printed, with the line's number, after each line read from the standard input.
constexpr char kLineDone[] = "velmar-host: done with line ";

const char kUsage[] =
    "usage: velmar-host [--module PATH] [--language en_US|zh_CN] [--keep-going] (SCRIPT | - | -c \"ACTION; "
    "ACTION ...\")\n"
    "actions: open PATH, save PATH, close, start, shutdown, unload, reload, send CALLER SELECTOR,\n"
    "         menu NAME, list, language NAME, preview PATH.png; editing, panel, flyout and dialog actions:\n"
    "         see docs/scripts.md\n";

std::string ExecutableDirectory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string full(path, static_cast<size_t>(n));
    const size_t slash = full.rfind('/');
    return slash == std::string::npos ? "." : full.substr(0, slash);
}

// A script is a regular file: a folder or a FIFO is refused before it is opened.
bool ReadScriptFile(const std::string& path, std::string& text, std::string* error) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        *error = "cannot read the script " + path + ": no such file";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        *error = "cannot read the script " + path + ": it is a folder";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = "cannot read the script " + path + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (in) buffer << in.rdbuf();
    if (!in) {
        *error = "cannot read the script " + path;
        return false;
    }
    text = buffer.str();
    return true;
}

// Runs one action and prints what it caused; false, with the reason on the
// error stream, when it failed.
bool RunOneAction(host::Host& app, host::ScriptContext& context, const host::ScriptAction& action) {
    std::string error;
    bool done = false;
    // Running out of memory stops the script with a message, as any
    // failing action does, rather than ending the host on an exception.
    try {
        done = host::RunAction(context, action, &error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    if (app.deliveryOutOfMemory) {
        app.deliveryOutOfMemory = false;
        done = false;
        error = "out of memory";
    }
    // The alerts the plug-in showed that the action did not print itself
    // (those of a live art's update after a move, say), and what a live
    // art whose update failed answered.
    for (; app.alertsPrinted < app.alerts.size(); ++app.alertsPrinted)
        std::cout << "alert: " << app.alerts[app.alertsPrinted] << "\n";
    // The dialogs a verb other than a flyout choice opened (the spiro blend
    // tool's steps on a double click, say) and what was read in them.
    host::PrintDialogRuns(context, "");
    for (const auto& [group, answer] : app.updateFailures)
        std::cout << "update of \"" << group << "\" art answered " << host::CodeText(answer) << "\n";
    app.updateFailures.clear();
    if (done) return true;
    std::cout.flush();
    std::cerr << "velmar-host: line " << action.line << ", column " << action.column << ": " << error << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string modulePath = ExecutableDirectory() + "/velmar.so";
    std::string script;
    bool haveScript = false;
    // A failed action is reported and the script goes on, as a user goes on
    // after a click that did nothing; the exit code still says it failed.
    bool keepGoing = false;
    bool fromInput = false;  // SCRIPT "-": the standard input, line by line
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--module" && hasValue) {
            modulePath = argv[++i];
        } else if (arg == "--language" && hasValue) {
            options.language = argv[++i];
        } else if (arg == "--keep-going") {
            keepGoing = true;
        } else if (arg == "-c" && hasValue) {
            script = host::ActionsFromCommandLine(argv[++i]);
            haveScript = true;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (!haveScript && arg == "-") {
            fromInput = true;
            haveScript = true;
        } else if (!haveScript && arg[0] != '-') {
            std::string error;
            if (!ReadScriptFile(arg, script, &error)) {
                std::cerr << "velmar-host: " << error << "\n";
                return kExitFailed;
            }
            haveScript = true;
        } else {
            std::cerr << kUsage;
            return kExitUsage;
        }
    }
    if (!haveScript) {
        std::cerr << kUsage;
        return kExitUsage;
    }

    host::Host app(options);
    host::ScriptContext context{&app, modulePath, &std::cout};
    int status = 0;
    if (fromInput) {
        // Each line runs as it arrives, and a line saying so follows it, so
        // that a program driving the host can read what it did before it
        // chooses the next action.
        std::string line;
        for (int number = 1; std::getline(std::cin, line); ++number) {
            std::string error;
            const auto actions = host::ParseScript(line, &error);
            if (!error.empty()) {
                std::cout.flush();
                std::cerr << "velmar-host: line " << number << ": " << error << "\n";
                status = kExitFailed;
            }
            for (host::ScriptAction action : actions) {
                action.line = number;
                if (!RunOneAction(app, context, action)) status = kExitFailed;
            }
            std::cout << kLineDone << number << std::endl;
        }
    } else {
        std::string error;
        const auto actions = host::ParseScript(script, &error);
        if (!error.empty()) {
            std::cerr << "velmar-host: " << error << "\n";
            return kExitFailed;
        }
        for (const host::ScriptAction& action : actions) {
            if (RunOneAction(app, context, action)) continue;
            status = kExitFailed;
            if (!keepGoing) break;
        }
    }
    // Quitting the host shuts a started plug-in down, as the script's own
    // "shutdown" would (an unloaded module is reloaded for it first).
    try {
        if (app.Module() && app.Module()->Started()) app.Module()->Send("SP Interface", "Shutdown");
        if (app.deliveryOutOfMemory) throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        std::cerr << "velmar-host: out of memory while shutting the plug-in down\n";
        status = kExitFailed;
    }
    return status;
}
