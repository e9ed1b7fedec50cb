// The host's hook before calls into a module's code (win32/module_code.h).
#include "win32/module_code.h"

namespace {

standin::ModuleCodeHook gHook = nullptr;

}  // namespace

namespace standin {

void SetModuleCodeHook(ModuleCodeHook hook) { gHook = hook; }

}  // namespace standin

namespace win32 {

bool MayCallCode(const void* code) { return code && (!gHook || gHook(code)); }

}  // namespace win32
