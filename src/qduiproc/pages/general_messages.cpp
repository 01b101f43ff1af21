/*
 * Looks up numbered general messages, using an empty string for any number the table lacks. It
 * shows message boxes whose caption is always message 0. The delete confirmation builds its
 * question from two messages and a name, and reports only a Yes.
 */
#include "general_messages.h"

#include "settings/text_tables.h"

const WCHAR* GeneralMessage(int number) {
    const WCHAR* text = MessageSlot(kGeneralMessages, static_cast<uint32_t>(number));
    return text ? text : u"";
}

int ShowGeneralMessage(HWND owner, const WCHAR* text, UINT type) {
    return MessageBoxW(owner, text, GeneralMessage(0), type);
}

bool ConfirmNamedDelete(HWND owner, int question, int label, const WCHAR* name, UINT type) {
    // Room for two message slots, 64 name characters and the newline and " : " separators, plus
    // the terminator.
    WCHAR text[2 * kMessageSlotChars + 64 + 8] = {};
    wsprintfW(text, u"%s\n%s : %.64s", GeneralMessage(question), GeneralMessage(label), name);
    return ShowGeneralMessage(owner, text, MB_YESNO | MB_ICONQUESTION | type) == IDYES;
}
