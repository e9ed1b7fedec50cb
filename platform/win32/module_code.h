// Calls into a module's code: the window and dialog procedures and the
// enumeration callbacks a module hands the stand-in run only once the host has
// brought the module back (a host that unloads a module reloads it before any
// call into it). The host sets the hook; without one every call is made.
#pragma once

namespace standin {

// Answers whether the code may be called now, after bringing back the module
// that holds it; false skips the call.
using ModuleCodeHook = bool (*)(const void* code);
void SetModuleCodeHook(ModuleCodeHook hook);

}  // namespace standin

namespace win32 {

// Whether the stand-in may call the procedure: non-null and let through by the
// host's hook.
bool MayCallCode(const void* code);

template <typename Proc>
bool MayCall(Proc proc) {
    return proc && MayCallCode(reinterpret_cast<const void*>(proc));
}

}  // namespace win32
