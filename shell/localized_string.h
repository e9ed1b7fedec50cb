// String resources in the host's interface language: the id given is the Chinese
// one; the language offset selects the English twin.
#pragma once

#include <cstdint>

#include "win32/windows.h"

int LoadLocalizedStringA(HMODULE module, uint32_t id, char* buffer, int size);
int LoadLocalizedStringW(HMODULE module, uint32_t id, char16_t* buffer, int size);
