# qd_add_artwork_generator(<target> DIR <folder> COMMENT <text> SOURCES <file>...)
#
# Builds a picture generator on the shared drawing canvas (tools/artwork) and runs it at build
# time, writing its bitmaps into <folder>. Sets <target>_STAMP in the caller to the file that
# marks them as written, for the resources that embed them to depend on.
function(qd_add_artwork_generator target)
    cmake_parse_arguments(ARG "" "DIR;COMMENT" "SOURCES" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE qd_artwork_canvas)
    set(stamp ${ARG_DIR}/written.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_DIR}
        COMMAND ${target} ${ARG_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${target}
        COMMENT "${ARG_COMMENT}")
    set(${target}_STAMP ${stamp} PARENT_SCOPE)
endfunction()
