# The plug-in: every source under shell/, document/, ui/, geometry/, engine/ and
# effects/ is compiled once; the objects make the module (a shared library that
# exports PluginMain alone) and a static library that unit tests link directly.
set(VELMAR_PLUGIN_DIRS shell document ui geometry engine effects)
set(VELMAR_PLUGIN_SOURCES)
foreach(dir IN LISTS VELMAR_PLUGIN_DIRS)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  list(APPEND VELMAR_PLUGIN_SOURCES ${dir_sources})
endforeach()

add_library(velmar_objects OBJECT ${VELMAR_PLUGIN_SOURCES})
target_include_directories(velmar_objects PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(velmar_objects PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
target_link_libraries(velmar_objects PUBLIC velmar_sdk velmar_win32 OpenMP::OpenMP_CXX PkgConfig::LAPACKE)

# Unit tests of pure code link this.
add_library(velmar_core STATIC $<TARGET_OBJECTS:velmar_objects>)
target_link_libraries(velmar_core PUBLIC velmar_objects)

# The module the host loads.
add_library(velmar MODULE $<TARGET_OBJECTS:velmar_objects> $<TARGET_OBJECTS:velmar_resources>)
set_target_properties(velmar PROPERTIES PREFIX "" OUTPUT_NAME velmar)
target_link_libraries(velmar PRIVATE velmar_objects)
target_link_options(velmar PRIVATE
  -Wl,--version-script=${CMAKE_SOURCE_DIR}/shell/exports.map)
set_property(TARGET velmar APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/shell/exports.map)

# --- AVX2 and FMA kernels ------------------------------------------------------
# Only the preview's vector kernels are compiled for AVX2 and FMA, each named here.
# The rest of the module must run on any x86-64 processor, since the processor
# check that guards these kernels runs in it first. A kernel file calls no inline
# function or template shared with other files: the linker could keep its AVX2
# copy for every caller.
set(VELMAR_AVX2_KERNEL_SOURCES
    ${CMAKE_SOURCE_DIR}/engine/box_blur_lines.cpp
    ${CMAKE_SOURCE_DIR}/engine/tone_solver_kernels.cpp)
# Each kernel is compiled on its own, never in a unity batch with other sources.
set_source_files_properties(${VELMAR_AVX2_KERNEL_SOURCES} PROPERTIES COMPILE_OPTIONS "-mavx2;-mfma"
                            SKIP_UNITY_BUILD_INCLUSION ON)
# The same kernels in 16-float vectors, called only when the processor check
# finds AVX-512 (F, VL, DQ, BW) and the system saving its state. gcc 12's
# AVX-512 intrinsics leave the unused source of their mask operand undefined on
# purpose, which its uninitialized-value check reports wherever they are inlined.
set(VELMAR_AVX512_KERNEL_SOURCES
    ${CMAKE_SOURCE_DIR}/engine/box_blur_lines_avx512.cpp
    ${CMAKE_SOURCE_DIR}/engine/tone_solver_kernels_avx512.cpp)
set_source_files_properties(${VELMAR_AVX512_KERNEL_SOURCES} PROPERTIES
                            COMPILE_OPTIONS "-mavx2;-mfma;-mavx512f;-mavx512vl;-mavx512dq;-mavx512bw;$<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>"
                            SKIP_UNITY_BUILD_INCLUSION ON)

# The AVX-512 quad kernel chooses its instructions function by function; the
# whole file is compiled without contracting products and sums, which AVX-512
# would otherwise fuse (its results must round as the baseline code's).
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/fill_boundary_ramp_avx512.cpp
                            PROPERTIES COMPILE_OPTIONS "-ffp-contract=off" SKIP_UNITY_BUILD_INCLUSION ON)

# After the kernels' properties: they stay out of the unity batches.
velmar_unity(velmar_objects)
