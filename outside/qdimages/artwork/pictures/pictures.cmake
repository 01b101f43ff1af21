# The pages' preview pictures (page-setting preview, summary icons, quality picture) are drawn
# at build time by a small generator, which also writes the script that lists them.
add_executable(make_preview_art
    ${CMAKE_CURRENT_LIST_DIR}/artwork.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_art.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_preview_art.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mark_art.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quality_art.cpp
    ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheet_art.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary_art.cpp
    ${PROJECT_SOURCE_DIR}/src/qddevprc/artwork/tiny_font.cpp
)
target_include_directories(make_preview_art PRIVATE ${PROJECT_SOURCE_DIR}/src/qddevprc/artwork)
set(preview_art_dir ${CMAKE_CURRENT_BINARY_DIR}/preview_art)
set(preview_art_stamp ${preview_art_dir}/written.stamp)
add_custom_command(OUTPUT ${preview_art_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${preview_art_dir}
    COMMAND make_preview_art ${preview_art_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${preview_art_stamp}
    DEPENDS make_preview_art
    COMMENT "Drawing the preview pictures' bitmaps")
list(APPEND qdimages_art_dirs ${preview_art_dir})
list(APPEND qdimages_art_stamps ${preview_art_stamp})
