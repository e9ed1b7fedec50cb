// Loading and freeing the resources of a module file, and the registry of live
// module handles that every loader checks its handle against.
#include "win32/module_resources.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>

#include "win32/elf_section.h"
#include "win32/standin.h"

namespace win32 {

namespace {

// Never destroyed, so that a module can be freed from any static destructor.
std::mutex& RegistryMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::vector<std::unique_ptr<ModuleResources>>& Registry() {
    // Each module sits behind a unique_ptr, so its address, which is also its HMODULE, stays fixed
    // while the vector grows or other entries are erased.
    static auto* modules = new std::vector<std::unique_ptr<ModuleResources>>;
    return *modules;
}

// Thread-local, so each thread's StandInLastLoadError reports its own last load and needs no lock.
thread_local std::string lastLoadError;

// The handle is the module object's own address; LookUpModule only compares it with the live
// entries and never dereferences a handle it was given.
HMODULE HandleOf(const ModuleResources* module) {
    return reinterpret_cast<HMODULE>(const_cast<ModuleResources*>(module));
}

// An error from absolute() leaves the path as given; otherwise '.' and '..' parts are removed
// lexically, without touching the file system, so "plug/../x.so" under "/work" becomes
// "/work/x.so".
std::string AbsolutePath(const char* path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string(path) : absolute.lexically_normal().string();
}

// Failure of either the section read or the parse writes a message led by the path into `problem`
// and answers null. The entries hold offsets into module->bytes, so the bytes must stay as read.
std::unique_ptr<ModuleResources> ReadModule(const char* path, std::string* problem) {
    auto module = std::make_unique<ModuleResources>();
    const ElfSectionStatus status = ReadElfSection(path, kResourceSectionName, &module->bytes);
    if (status != ElfSectionStatus::kFound) {
        *problem = std::string(path) + ": " + DescribeElfSectionStatus(status);
        // Only a missing section names the section that was looked for.
        if (status == ElfSectionStatus::kNoSection) *problem += " (" + std::string(kResourceSectionName) + ")";
        return nullptr;
    }
    std::string reason;
    if (!ParseResourceStream(module->bytes.data(), module->bytes.size(), &module->entries, &reason)) {
        *problem = std::string(path) + ": damaged resources: " + reason;
        return nullptr;
    }
    module->path = AbsolutePath(path);
    return module;
}

}  // namespace

const ResourceEntry* ModuleResources::Find(LPCWSTR name, LPCWSTR type) const {
    for (const ResourceEntry& entry : entries) {
        if (ResourceKeyMatches(entry.type, type) && ResourceKeyMatches(entry.name, name)) return &entry;
    }
    return nullptr;
}

// Works by address arithmetic alone: `entry` must fall on an element boundary inside the vector.
// With 3 entries, first + 2 * sizeof(ResourceEntry) is owned; first + 3 * sizeof(ResourceEntry) is
// one past the end and is not.
bool ModuleResources::Owns(const ResourceEntry* entry) const {
    const auto address = reinterpret_cast<uintptr_t>(entry);
    const auto first = reinterpret_cast<uintptr_t>(entries.data());
    if (!entry || entries.empty() || address < first) return false;
    const uintptr_t distance = address - first;
    return distance % sizeof(ResourceEntry) == 0 && distance / sizeof(ResourceEntry) < entries.size();
}

const ModuleResources* LookUpModule(HMODULE module) {
    if (!module) return nullptr;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    for (const auto& live : Registry()) {
        if (HandleOf(live.get()) == module) return live.get();
    }
    return nullptr;
}

}  // namespace win32

extern "C" {

HMODULE StandInLoadModuleResources(const char* path) {
    using namespace win32;
    if (!path || !*path) {
        lastLoadError = "no module path";
        return nullptr;
    }
    // ReadModule writes its failure message straight into this thread's lastLoadError.
    std::unique_ptr<ModuleResources> module = ReadModule(path, &lastLoadError);
    if (!module) return nullptr;
    // Cleared only on success, so a failed load's message stays until the next successful load.
    lastLoadError.clear();
    // Reading and parsing run outside the lock; only the change to the registry is serialised.
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().push_back(std::move(module));
    return HandleOf(Registry().back().get());
}

void StandInFreeModuleResources(HMODULE module) {
    using namespace win32;
    if (!module) return;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto& modules = Registry();
    // Erasing destroys the module, and with it the bytes and entries that every handed-out
    // resource pointer points into; an unknown handle matches nothing.
    modules.erase(std::remove_if(modules.begin(), modules.end(),
                                 [module](const auto& live) { return HandleOf(live.get()) == module; }),
                  modules.end());
}

const char* StandInLastLoadError(void) {
    // The pointer stays valid only until this thread's next load.
    return win32::lastLoadError.c_str();
}

}  // extern "C"
