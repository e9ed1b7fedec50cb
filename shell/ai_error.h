// The exception that carries a host result code out of the wrappers.
#pragma once

#include <exception>

#include "sdk/host_types.h"

namespace ai {

class Error : public std::exception {
public:
    explicit Error(HostErr code) : code_(code) {}
    const char* what() const noexcept override { return "AI Exception"; }
    HostErr Code() const { return code_; }

private:
    HostErr code_;
};

}  // namespace ai

// Throws ai::Error when the code is not 0.
inline void CheckError(HostErr code) {
    if (code != 0) throw ai::Error(code);
}
