// FindResourceW, LoadResource, LockResource and SizeofResource over the
// resources of a module loaded by StandInLoadModuleResources. As on Win32, the
// data stays valid while the module is loaded and must not be written.
#include "win32/module_resources.h"
#include "win32/windows.h"

using win32::LookUpModule;
using win32::ModuleResources;
using win32::ResourceEntry;

namespace {

HRSRC HandleOf(const ResourceEntry* entry) {
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

// The entry behind a resource handle, when it belongs to that module.
const ResourceEntry* EntryOf(const ModuleResources* module, HRSRC resource) {
    const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
    return module && module->Owns(entry) ? entry : nullptr;
}

}  // namespace

extern "C" {

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const ModuleResources* resources = LookUpModule(module);
    if (!resources || !name || !type) return nullptr;
    return HandleOf(resources->Find(name, type));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    const ModuleResources* resources = LookUpModule(module);
    const ResourceEntry* entry = EntryOf(resources, resource);
    if (!entry) return nullptr;
    return const_cast<uint8_t*>(resources->DataOf(*entry));
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    const ResourceEntry* entry = EntryOf(LookUpModule(module), resource);
    return entry ? static_cast<DWORD>(entry->size) : 0;
}

}  // extern "C"
