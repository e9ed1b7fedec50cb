// Running the command-line host, velmar-host, from a test.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host_files.h"

namespace host_tests {

// The shell command that runs velmar-host with the arguments.
inline std::string HostCommand(const std::string& arguments) {
    return "'" VELMAR_HOST_PATH "' " + arguments;
}

// Runs the actions as job.script in the folder; the host's output goes to
// *log. False when the host failed.
inline bool RunHostScript(const std::filesystem::path& folder, const std::string& actions, std::string* log) {
    std::ofstream(folder / "job.script") << actions;
    const std::string command = "cd '" + folder.string() + "' && " + HostCommand("job.script > host.log 2>&1");
    const int status = std::system(command.c_str());
    *log = ReadAll(folder / "host.log");
    return status == 0;
}

}  // namespace host_tests
