// The Win32 types, constants and functions the plug-in calls, as the headless
// stand-in offers them on Linux. Only what the plug-in uses is here.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned int UINT;
typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef int32_t LONG;
typedef char CHAR;
typedef char16_t WCHAR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef void* LPVOID;
typedef void* HANDLE;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

typedef struct HINSTANCEOpaque* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HRSRCOpaque* HRSRC;
typedef void* HGLOBAL;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// A resource name or type given by number.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)

#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_RCDATA MAKEINTRESOURCEW(10)

extern "C" {

// Resources of a module instance (see win32/standin.h for how a module file's
// resources are loaded). A type or name is an ordinal made with MAKEINTRESOURCEW
// or a text, compared without regard to case ("#123" is the ordinal 123).
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Strings: the number of characters copied (bytes for the A form, whose code page
// is UTF-8), the copy cut to size - 1 and terminated. LoadStringW with size 0
// stores a read-only pointer to the string (not terminated) in the buffer and
// answers its length. A missing string answers 0.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
// The module's path with backslashes; a null module is the running program.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

}

// Windows, dialogs, controls, GDI objects and the other system calls.
#include "win32/user32.h"
#include "win32/gdi32.h"
#include "win32/comctl32.h"
#include "win32/kernel32.h"
#include "win32/shcore.h"
#include "win32/uxtheme.h"
