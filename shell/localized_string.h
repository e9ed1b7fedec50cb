// String resources in the host's interface language: the id given is the Chinese
// one; the language offset selects the English twin. And the alerts that show
// them to the user through the host (AI User Suite).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "win32/windows.h"

int LoadLocalizedStringA(HMODULE module, uint32_t id, char* buffer, int size);
int LoadLocalizedStringW(HMODULE module, uint32_t id, char16_t* buffer, int size);

// Shows the text as it is.
void ShowAlertText(const char* text);

// The string resource in the interface language with its marks ("%s" or
// "%llu"), in order, replaced by the values; the text is never used as a
// format. False, and nothing shown, when the string cannot be loaded.
bool ShowLocalizedAlert(int32_t stringId, std::initializer_list<std::string> values = {});
