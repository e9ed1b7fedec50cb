// Running the command-line host, velmar-host, from a test.
#pragma once

#include <string>

namespace host_tests {

// The shell command that runs velmar-host with the arguments. Under the
// sanitizers the host's own leak check is off: the host unloads the module at
// exit, and with it the OpenMP runtime whose idle worker threads the engine
// left behind; the leak checker's stop of all threads then wakes them into
// unmapped code. A script that fails after "start" also ends without the
// plug-in's shutdown, so what start-up allocated is never freed.
inline std::string HostCommand(const std::string& arguments) {
    return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" VELMAR_HOST_PATH "' " + arguments;
}

}  // namespace host_tests
