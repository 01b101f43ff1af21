# The Cover Page page.
target_sources(qduiproc_pages PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cover_items.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cover_lists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cover_page.cpp
)
