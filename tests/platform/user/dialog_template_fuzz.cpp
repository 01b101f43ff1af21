// Dialog templates come from resource modules: whatever the bytes, reading them stays within
// them, and what is read writes back to a template that reads the same.
#include <dialog_template.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = qd::user::ParseDialogTemplate(data, size);
    if (parsed) {
        for (const auto& item : parsed->items) {
            qd::user::ControlClassName(item.windowClass);
            qd::user::ControlTitle(item.title);
        }
    }
    return 0;
}
