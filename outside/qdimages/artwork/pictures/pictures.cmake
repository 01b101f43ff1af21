# The pages' preview pictures (page-setting preview, summary icons, quality picture) are drawn
# at build time by a small generator, which also writes the script that lists them.
set(preview_art_dir ${CMAKE_CURRENT_BINARY_DIR}/preview_art)
qd_add_artwork_generator(make_preview_art DIR ${preview_art_dir}
    COMMENT "Drawing the preview pictures' bitmaps"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/artwork.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document_art.cpp
        ${CMAKE_CURRENT_LIST_DIR}/make_preview_art.cpp
        ${CMAKE_CURRENT_LIST_DIR}/mark_art.cpp
        ${CMAKE_CURRENT_LIST_DIR}/quality_art.cpp
        ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
        ${CMAKE_CURRENT_LIST_DIR}/sheet_art.cpp
        ${CMAKE_CURRENT_LIST_DIR}/summary_art.cpp)
list(APPEND qdimages_art_dirs ${preview_art_dir})
list(APPEND qdimages_art_stamps ${make_preview_art_STAMP})
