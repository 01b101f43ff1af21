# Build helpers shared by every folder.

find_program(QD_LLVM_RC NAMES llvm-rc llvm-rc-14 REQUIRED)

# qd_embed_resources(target script.rc [INCLUDES dir...] [DEPENDS file...])
# Compiles a resource script with llvm-rc into standard .res data and links it into the
# target as the symbol QdEmbeddedResources (a 64-bit size followed by the .res bytes),
# where the platform loader finds it.
function(qd_embed_resources target rc)
    cmake_parse_arguments(A "" "" "INCLUDES;DEPENDS" ${ARGN})
    get_filename_component(rc_abs ${rc} ABSOLUTE)
    get_filename_component(rc_dir ${rc_abs} DIRECTORY)
    set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${target}_res.S)
    set(flags -I ${rc_dir} -I ${PROJECT_SOURCE_DIR}/src/platform/include)
    foreach(dir ${A_INCLUDES})
        list(APPEND flags -I ${dir})
    endforeach()
    add_custom_command(OUTPUT ${res}
        COMMAND ${QD_LLVM_RC} ${flags} /fo ${res} -- ${rc_abs}
        DEPENDS ${rc_abs} ${A_DEPENDS}
        COMMENT "Compiling resources ${rc}")
    file(WRITE ${asm}
        "    .section .rodata.qdresources,\"a\"\n"
        "    .globl QdEmbeddedResources\n"
        "    .type QdEmbeddedResources, @object\n"
        "    .balign 16\n"
        "QdEmbeddedResources:\n"
        "    .quad 2f - 1f\n"
        "1:  .incbin \"${res}\"\n"
        "2:\n"
        "    .size QdEmbeddedResources, . - QdEmbeddedResources\n"
        "    .section .note.GNU-stack,\"\",@progbits\n")
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${res})
    target_sources(${target} PRIVATE ${asm})
endfunction()

# qd_add_module(target FILE name.DLL [OUTPUT_DIR dir] EXPORTS list.txt SOURCES ... [LIBS ...])
# A Windows-style module: a shared library under the product's file name whose only
# visible symbols are the ones named in the export list (the module's .def file), plus
# DllMain and QdEmbeddedResources, which stand for the image's entry point and resources.
function(qd_add_module target)
    cmake_parse_arguments(A "" "FILE;EXPORTS;OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
    if(NOT A_OUTPUT_DIR)
        set(A_OUTPUT_DIR ${QD_DRIVER_DIR})
    endif()
    string(REGEX REPLACE "\\.[^.]*$" "" base ${A_FILE})
    string(REGEX MATCH "\\.[^.]*$" ext ${A_FILE})
    add_library(${target} SHARED ${A_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${base} SUFFIX ${ext}
        LIBRARY_OUTPUT_DIRECTORY ${A_OUTPUT_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    get_filename_component(exports_abs ${A_EXPORTS} ABSOLUTE)
    file(STRINGS ${exports_abs} names REGEX "^[A-Za-z_]")
    set(script "{\n  global:\n    DllMain;\n    QdEmbeddedResources;\n")
    foreach(name ${names})
        string(APPEND script "    ${name};\n")
    endforeach()
    string(APPEND script "  local: *;\n};\n")
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    file(GENERATE OUTPUT ${map} CONTENT "${script}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${exports_abs})
    target_link_options(${target} PRIVATE -Wl,--version-script=${map} ${QD_NO_UNDEFINED})
    target_link_libraries(${target} PRIVATE ${A_LIBS})
endfunction()

# The folder of the tests' state roots and other temporary files. The platform flushes state
# files to disk as it replaces a snapshot and as a handle that wrote to a store closes, and the
# tests do both thousands of times; on a memory file system a flush costs nothing. So the
# roots go to /dev/shm where it is a writable memory file system that lets modules be loaded
# from it, and into the build folder elsewhere.
set(QD_TEST_TMP ${CMAKE_BINARY_DIR}/test-tmp)
if(IS_DIRECTORY /dev/shm)
    execute_process(COMMAND findmnt --noheadings --output FSTYPE,OPTIONS --target /dev/shm
        OUTPUT_VARIABLE shm_mount RESULT_VARIABLE shm_unknown ERROR_QUIET)
    if(NOT shm_unknown AND shm_mount MATCHES "^tmpfs +([^ \n]*)")
        set(shm_options ",${CMAKE_MATCH_1},")
        if(shm_options MATCHES ",rw," AND NOT shm_options MATCHES ",noexec,")
            string(SHA1 build_tag ${CMAKE_BINARY_DIR})
            string(SUBSTRING ${build_tag} 0 12 build_tag)
            set(QD_TEST_TMP /dev/shm/qd-test-${build_tag})
        endif()
    endif()
endif()

# How test code compiles: the code under test is the libraries', built as the build says; the
# tests' own sources are compiled for quick building, which the two builds repeat for every
# test program. They are compiled a few at a time as one unit (a unity build: the sources
# include the same heavy headers, the test framework and the JSON library, which are then read
# once for several), unoptimised, with line tables for the backtraces of failures and
# sanitizer reports, and without the fuzzer's coverage counters. Together that halves the
# tests' compile time. So the file-local names of a test program's sources must not clash.
function(qd_compile_as_test target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE -O0 -gline-tables-only)
    else()
        target_compile_options(${target} PRIVATE -O0 -g1)
    endif()
    if(QD_FUZZ)
        target_compile_options(${target} PRIVATE
            -fno-sanitize-coverage=inline-8bit-counters,pc-table)
    endif()
endfunction()

# qd_add_test(name SOURCES ... [LIBS ...])
# A GoogleTest program; each test case becomes a CTest entry.
function(qd_add_test name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    qd_compile_as_test(${name})
    target_link_libraries(${name} PRIVATE qd_test_support ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QD_TEST_TMP=${QD_TEST_TMP}")
endfunction()

# qd_add_test_library(name SOURCES ... [LIBS ...])
# Test sources that several test programs share (a fixture, or tests run against two builds of
# the same sources), compiled once: an object library, so that each program linking it takes
# in all its objects, as if it listed the sources itself. Its libraries pass on to those
# programs; an object library among them passes on its headers only, its objects being linked
# by the programs that list it.
function(qd_add_test_library name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} OBJECT ${A_SOURCES})
    qd_compile_as_test(${name})
    target_link_libraries(${name} PUBLIC qd_test_support ${A_LIBS} GTest::gmock)
endfunction()

# qd_add_fuzz_target(name SOURCES ... [LIBS ...] [CORPUS seed-dir] [SECONDS n])
# A libFuzzer target, built in the clang sanitizer build (QD_FUZZ) only, and run by CTest
# for a bounded time (default 10 seconds) from its seed corpus.
function(qd_add_fuzz_target name)
    if(NOT QD_FUZZ)
        return()
    endif()
    cmake_parse_arguments(A "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
    if(NOT A_SECONDS)
        set(A_SECONDS 10)
    endif()
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    set(seeds "")
    if(A_CORPUS)
        get_filename_component(seeds ${A_CORPUS} ABSOLUTE)
    endif()
    add_test(NAME fuzz.${name}
        COMMAND sh -c "mkdir -p '${work}' && exec '$<TARGET_FILE:${name}>' -max_total_time=${A_SECONDS} -rss_limit_mb=2048 '${work}' ${seeds}")
endfunction()
