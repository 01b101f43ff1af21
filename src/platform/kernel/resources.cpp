// Resources embedded in modules as standard .res data: lookup by type and name, string
// tables.
#include "module_table.h"

#include <qd/platform.h>

#include <cstring>

namespace qd::kernel {
namespace {

// memcpy copies the bytes whatever the alignment of p, since fields inside .res data need not sit
// on word boundaries.
WORD ReadWord(const BYTE* p) {
    WORD v;
    std::memcpy(&v, p, 2);
    return v;
}

DWORD ReadDword(const BYTE* p) {
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

// Reads a name-or-ordinal field inside [p, end); returns the byte after it or null.
const BYTE* ReadId(const BYTE* p, const BYTE* end, ResourceId& id) {
    if (end - p < 2)
        return nullptr;
    // 0xFFFF marks an ordinal: the next word is the number and the field takes 4 bytes; any other
    // first word starts a zero-terminated UTF-16 name, folded so that lookups ignore case.
    if (ReadWord(p) == 0xFFFF) {
        if (end - p < 4)
            return nullptr;
        id.isNumber = true;
        id.number = ReadWord(p + 2);
        return p + 4;
    }
    id.isNumber = false;
    // A name whose terminating zero does not come before end gives null, which stops
    // ParseResources at this entry.
    while (end - p >= 2) {
        WORD c = ReadWord(p);
        p += 2;
        if (c == 0)
            return p;
        id.name += FoldCase(static_cast<char16_t>(c));
    }
    return nullptr;
}

ResourceId IdFromArgument(LPCWSTR arg) {
    ResourceId id;
    if (IS_INTRESOURCE(arg)) {
        id.isNumber = true;
        id.number = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(arg));
        return id;
    }
    // A string such as "#123" names ordinal 123; digits are read up to the first non-digit, so
    // "#12x" gives 12 and "#" alone gives 0, and the value is cut to 16 bits.
    if (arg[0] == u'#') {
        unsigned value = 0;
        for (LPCWSTR p = arg + 1; *p >= u'0' && *p <= u'9'; ++p)
            value = value * 10 + (*p - u'0');
        id.isNumber = true;
        id.number = static_cast<WORD>(value);
        return id;
    }
    // Folded as ReadId folds names from the file, so the two compare without regard to case.
    for (LPCWSTR p = arg; *p; ++p)
        id.name += FoldCase(*p);
    return id;
}

// Ids match only when both are ordinals with equal numbers or both are names with equal folded
// text.
bool SameId(const ResourceId& a, const ResourceId& b) {
    if (a.isNumber != b.isNumber)
        return false;
    return a.isNumber ? a.number == b.number : a.name == b.name;
}

// Gives the first match in the module's parse order; with anyLanguage the language is not
// compared.
const ResourceEntry* Find(Module* module, const ResourceId& type, const ResourceId& name,
                          WORD language, bool anyLanguage) {
    for (auto& entry : ResourcesOf(*module))
        if (SameId(entry.type, type) && SameId(entry.name, name) &&
            (anyLanguage || entry.language == language))
            return &entry;
    return nullptr;
}

} // namespace

std::vector<ResourceEntry> ParseResources(const BYTE* data, size_t size) {
    std::vector<ResourceEntry> entries;
    size_t offset = 0;
    // Each entry holds its data size, its header size, the type and name ids, and further fields,
    // with the data right after the header; the first entry that does not fit is dropped along
    // with everything after it. The checks subtract from what remains rather than add, so large
    // sizes cannot wrap around.
    while (size - offset >= 8) {
        const BYTE* entryStart = data + offset;
        DWORD dataSize = ReadDword(entryStart);
        DWORD headerSize = ReadDword(entryStart + 4);
        if (headerSize < 8 || headerSize > size - offset || dataSize > size - offset - headerSize)
            break;
        const BYTE* headerEnd = entryStart + headerSize;
        ResourceEntry entry;
        const BYTE* p = ReadId(entryStart + 8, headerEnd, entry.type);
        if (p)
            p = ReadId(p, headerEnd, entry.name);
        if (!p)
            break;
        // The fields after the name start at the next 4-byte boundary: ids ending at byte 22 put
        // them at 24, and the language word at 30 is read only when the header reaches byte 40.
        size_t aligned = (static_cast<size_t>(p - entryStart) + 3) & ~size_t(3);
        if (aligned + 16 <= headerSize)
            entry.language = ReadWord(entryStart + aligned + 6);
        entry.data = headerEnd;
        entry.size = dataSize;
        // The leading empty entry of every .res file has type and name 0.
        if (!(entry.type.isNumber && entry.type.number == 0))
            entries.push_back(std::move(entry));
        // Moves past header and data, rounded up to 4 bytes: a header of 32 and data of 5 move the
        // offset by 40.
        offset += (static_cast<size_t>(headerSize) + dataSize + 3) & ~size_t(3);
    }
    return entries;
}

const std::vector<ResourceEntry>& ResourcesOf(Module& module) {
    // The parse runs once per module, on first use, even when threads race to it; without resource
    // data the list is left as it is.
    std::call_once(module.resourcesParsed, [&] {
        if (module.resourceData)
            module.resources = ParseResources(module.resourceData, module.resourceSize);
    });
    return module.resources;
}

} // namespace qd::kernel

using namespace qd::kernel;

extern "C" {

HRSRC WINAPI FindResourceExW(HMODULE handle, LPCWSTR type, LPCWSTR name, WORD language) {
    Module* module = ModuleFromHandle(handle);
    if (!module)
        return nullptr;
    if (!type || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    ResourceId typeId = IdFromArgument(type);
    ResourceId nameId = IdFromArgument(name);
    // Looking for the type first lets a missing type and a missing name report different errors.
    bool typeSeen = false;
    for (auto& entry : ResourcesOf(*module))
        typeSeen = typeSeen || SameId(entry.type, typeId);
    if (!typeSeen) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    // Language 0 takes the first entry of any language; another language is tried exactly first
    // and then falls back to any language.
    const ResourceEntry* found = Find(module, typeId, nameId, language, language == 0);
    if (!found)
        found = Find(module, typeId, nameId, 0, true);
    if (!found) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The handle is the entry's own address inside the module's list; ResourceForm and
    // KeepResourceForm read it back as the same entry.
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(found));
}

HRSRC WINAPI FindResourceW(HMODULE handle, LPCWSTR name, LPCWSTR type) {
    return FindResourceExW(handle, type, name, 0);
}

HGLOBAL WINAPI LoadResource(HMODULE handle, HRSRC resource) {
    if (!resource) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!ModuleFromHandle(handle))
        return nullptr;
    // The handle to the data is the data's own address, so LockResource gives it back unchanged.
    return const_cast<BYTE*>(reinterpret_cast<ResourceEntry*>(resource)->data);
}

LPVOID WINAPI LockResource(HGLOBAL data) {
    return data;
}

DWORD WINAPI SizeofResource(HMODULE handle, HRSRC resource) {
    if (!resource || !ModuleFromHandle(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return reinterpret_cast<ResourceEntry*>(resource)->size;
}

BOOL WINAPI FreeResource(HGLOBAL) {
    return FALSE;
}

int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
    if (!buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (bufferMax > 0)
        buffer[0] = 0;
    // A string table block holds 16 strings: id 35 sits in block (35 >> 4) + 1 = 3, at index 35 &
    // 15 = 3.
    HRSRC block = FindResourceW(instance, MAKEINTRESOURCEW((id >> 4) + 1), RT_STRING);
    if (!block)
        return 0;
    auto* entry = reinterpret_cast<ResourceEntry*>(block);
    const BYTE* p = entry->data;
    const BYTE* end = entry->data + entry->size;
    // Each string is a length word followed by that many UTF-16 units, without a terminator; the
    // strings before the index are skipped, and 0 is returned when a length runs past the block.
    for (UINT index = 0; index < (id & 15); ++index) {
        if (end - p < 2)
            return 0;
        WORD length;
        std::memcpy(&length, p, 2);
        if (static_cast<size_t>(end - p - 2) < length * 2u)
            return 0;
        p += 2 + length * 2;
    }
    if (end - p < 2)
        return 0;
    WORD length;
    std::memcpy(&length, p, 2);
    // An empty slot counts as a string that is not there.
    if (length == 0 || static_cast<size_t>(end - p - 2) < length * 2u) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const auto* text = reinterpret_cast<const WCHAR*>(p + 2);
    if (bufferMax == 0) {
        // Windows hands out a read-only pointer to the unterminated text.
        *reinterpret_cast<const WCHAR**>(buffer) = text;
        return length;
    }
    // At most bufferMax - 1 characters are copied, followed by a zero: a 10-character string with
    // bufferMax 5 returns 4.
    int count = length < bufferMax - 1 ? length : bufferMax - 1;
    std::memcpy(buffer, text, count * sizeof(WCHAR));
    buffer[count] = 0;
    return count;
}

} // extern "C"
