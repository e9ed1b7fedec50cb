// The stand-in's module objects: what an HMODULE from StandInLoadModuleResources
// stands for. Internal to platform/win32.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32/resource_directory.h"
#include "win32/windows.h"

namespace win32 {

// The section of the module file that holds the compiled resources.
inline constexpr char kResourceSectionName[] = ".velmar_rsrc";

struct ModuleResources {
    std::string path;            // the module file's absolute path, as the system writes it
    std::vector<uint8_t> bytes;  // the resource stream, as embedded
    std::vector<ResourceEntry> entries;

    // The first entry (in stream order) of that type and name, or null.
    const ResourceEntry* Find(LPCWSTR name, LPCWSTR type) const;
    // Whether `entry` is one of this module's entries.
    bool Owns(const ResourceEntry* entry) const;
    const uint8_t* DataOf(const ResourceEntry& entry) const { return bytes.data() + entry.offset; }
};

// The module object behind a handle, or null for a null, unknown or freed handle.
const ModuleResources* LookUpModule(HMODULE module);

}  // namespace win32
