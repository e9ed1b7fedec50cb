/*
 * Packs a handle value beside a fixed mark into 16 bytes, and unpacks it only when the mark
 * matches.
 */
#include "host/model/art_uuid.h"

#include <cstring>

namespace host {

namespace {

constexpr uint8_t kMark[8] = {'V', 'l', 'm', 'r', 'A', 'r', 't', 0x01};

}  // namespace

HostUUID UUIDOfArt(uint64_t handleValue) {
    HostUUID uuid{};
    for (int i = 0; i < 8; ++i) uuid.bytes[i] = static_cast<uint8_t>(handleValue >> (8 * i));
    std::memcpy(uuid.bytes + 8, kMark, sizeof kMark);
    return uuid;
}

bool HandleValueOfUUID(const HostUUID& uuid, uint64_t* handleValue) {
    if (std::memcmp(uuid.bytes + 8, kMark, sizeof kMark) != 0) return false;
    uint64_t value = 0;
    // Reading byte 7 first leaves byte 0 lowest, undoing the write.
    for (int i = 7; i >= 0; --i) value = (value << 8) | uuid.bytes[i];
    *handleValue = value;
    return true;
}

}  // namespace host
