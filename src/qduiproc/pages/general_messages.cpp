#include "general_messages.h"

#include "settings/text_tables.h"

const WCHAR* GeneralMessage(int number) {
    const WCHAR* text = MessageSlot(kGeneralMessages, static_cast<uint32_t>(number));
    return text ? text : u"";
}

int ShowGeneralMessage(HWND owner, const WCHAR* text, UINT type) {
    return MessageBoxW(owner, text, GeneralMessage(0), type);
}
