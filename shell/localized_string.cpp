#include "shell/localized_string.h"

#include "shell/plugin_globals.h"

HostPluginRef gPluginRef = nullptr;
HMODULE gModuleHandle = nullptr;
int32_t gLanguageOffset = 0;

int LoadLocalizedStringA(HMODULE module, uint32_t id, char* buffer, int size) {
    return LoadStringA(module, id + static_cast<uint32_t>(gLanguageOffset), buffer, size);
}

int LoadLocalizedStringW(HMODULE module, uint32_t id, char16_t* buffer, int size) {
    return LoadStringW(module, id + static_cast<uint32_t>(gLanguageOffset), buffer, size);
}
