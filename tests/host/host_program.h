// Running the command-line host, velmar-host, from a test.
#pragma once

#include <string>

namespace host_tests {

// The shell command that runs velmar-host with the arguments.
inline std::string HostCommand(const std::string& arguments) {
    return "'" VELMAR_HOST_PATH "' " + arguments;
}

}  // namespace host_tests
