// The host's number parser; a null format is the host's default.
#pragma once

#include "sdk/host_types.h"

class HostString;

class NumberFormat {
public:
    NumberFormat() = default;
    ~NumberFormat();
    NumberFormat(const NumberFormat&) = delete;
    NumberFormat& operator=(const NumberFormat&) = delete;

    // True with the value when the text is a number; false, leaving the value as
    // the caller set it, when it is none; throws on any other host failure.
    bool Parse(const HostString& text, double& value) const;

private:
    HostNumberFormat format_ = nullptr;
};
