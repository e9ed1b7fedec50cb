// The 16-byte identity the host gives every art, as the AI UUID Suite and the
// lists of the art-objects-changed notification carry it: the art's handle
// value, which is never handed out twice in a run, in bytes 0..7
// (little-endian), and the host's mark in bytes 8..15.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

namespace host {

HostUUID UUIDOfArt(uint64_t handleValue);
// The handle value the identity names; false for one without the host's mark.
bool HandleValueOfUUID(const HostUUID& uuid, uint64_t* handleValue);

}  // namespace host
