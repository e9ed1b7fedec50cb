# Compiler settings shared by every target of the project.
# (gcc's -Wshadow=local is clang's -Wshadow-uncaptured-local.)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VELMAR_SHADOW_WARNING -Wshadow=local)
else()
  set(VELMAR_SHADOW_WARNING -Wshadow-uncaptured-local)
endif()
set(VELMAR_WARNINGS -Wall -Wextra ${VELMAR_SHADOW_WARNING} -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(VELMAR_WERROR)
  list(APPEND VELMAR_WARNINGS -Werror)
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${VELMAR_WARNINGS}>")

# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer; with clang
# also its function sanitizer: every call through a function pointer checks
# that the function called has the pointer's type (a suite slot, a window or
# dialog procedure, a plug-in callback). gcc has no such check, so the sanitize
# preset builds with clang. Every finding stops the program.
if(VELMAR_SANITIZE)
  set(VELMAR_SANITIZERS address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    string(APPEND VELMAR_SANITIZERS ,function)
    # At -O1 with the sanitizers' checks the vectorizer leaves loops marked
    # `omp simd` as they are; the optimized builds vectorize them.
    add_compile_options(-Wno-pass-failed)
  endif()
  add_compile_options(-fsanitize=${VELMAR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VELMAR_SANITIZERS})
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# ccache, when installed, keeps compiled objects across build folders and clones:
# paths under the source folder are hashed relative to it, and the working folder
# is left out of the hash, so a fresh clone reuses what another clone compiled.
find_program(VELMAR_CCACHE ccache)
if(VELMAR_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(VELMAR_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${VELMAR_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${VELMAR_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELMAR_LAUNCHER})
endif()
