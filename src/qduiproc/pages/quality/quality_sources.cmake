# The Quality page with its quality adjustment and font settings dialogs, and the option
# lists that it shares with the Cover Page page.
target_sources(qduiproc_pages PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dialog_help.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_page_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exposure_item.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_defaults.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_settings_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/option_lists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quality_adjust_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quality_bytes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quality_changes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quality_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sub_dialog_frame.cpp
)
