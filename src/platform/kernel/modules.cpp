// Module loading: Windows-style libraries are ELF shared objects under their product file
// names. LoadLibrary finds them by Windows path (case-insensitively), refuses a file that
// does not hold a whole image (image_check.h) before it maps anything of it, calls their entry
// routine DllMain with the attach and detach reasons, counts references, and serves the
// resources embedded as QdEmbeddedResources. The names of Windows system libraries map onto
// the platform libraries that stand in for them, whose alias tables give the Windows names of
// calls that are linked under other names.
#include "image_check.h"
#include "module_table.h"

#include <qd/export_aliases.h>
#include <qd/kernel_control.h>
#include <qd/platform.h>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace qd::kernel {
namespace {

struct SystemLibrary {
    const char16_t* windowsName;
    const char* hostName;
};

constexpr SystemLibrary kSystemLibraries[] = {
    {u"KERNEL32.DLL", "libqdkernel.so"}, {u"ADVAPI32.DLL", "libqdkernel.so"},
    {u"VERSION.DLL", "libqdkernel.so"},  {u"WINSPOOL.DRV", "libqdspooler.so"},
    {u"SPOOLSS.DLL", "libqdspooler.so"}, {u"USER32.DLL", "libqduser.so"},
    {u"COMCTL32.DLL", "libqduser.so"},   {u"COMDLG32.DLL", "libqduser.so"},
    {u"SHELL32.DLL", "libqduser.so"},    {u"COMPSTUI.DLL", "libqduser.so"},
    {u"GDI32.DLL", "libqdgdi.so"},       {u"NETAPI32.DLL", "libqdnet.so"},
    {u"WSOCK32.DLL", "libqdnet.so"},     {u"WS2_32.DLL", "libqdnet.so"},
};

std::recursive_mutex& LoaderLock() {
    static std::recursive_mutex lock;
    return lock;
}

// A module whose last reference was freed while the program keeps freed modules mapped
// (qd::KeepFreedModulesMapped): its entry routine has been told, but the file stays mapped
// until the process ends, the same file is loaded again or too many wait. Unmapping a
// library costs more than its whole load where the machine is virtual (every page it
// touched is flushed from the TLB one by one), while the end of a process unmaps everything
// at once. A file loaded again is unmapped first, so it starts with fresh data and its
// initialisers run again, as Windows maps a freed library afresh.
struct ReleasedFile {
    std::string hostPath;
    void* dl;
};

constexpr size_t kMostReleased = 16;

struct Table {
    std::set<Module*> live;
    std::map<std::string, Module*> byHostPath;
    bool keepFreedMapped = false;
    std::deque<ReleasedFile> released; // oldest first
    Module process;
};

Table& Modules() {
    static Table* table = [] {
        auto* t = new Table;
        char path[4096];
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        t->process.hostPath = n > 0 ? std::string(path, n) : std::string("/proc/self/exe");
        t->process.process = true;
        t->process.refs = 1;
        t->process.dl = dlopen(nullptr, RTLD_NOW);
        t->live.insert(&t->process);
        OnMachineSettingsReset([t] {
            std::lock_guard guard(LoaderLock());
            t->keepFreedMapped = false;
        });
        return t;
    }();
    return *table;
}

std::u16string FileNamePart(std::u16string_view path) {
    size_t cut = path.find_last_of(u"\\/");
    return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

// Calls of system libraries that GetProcAddress does not find: Windows name and call name.
std::set<std::pair<std::u16string, std::string>>& HiddenExports() {
    static auto* hidden = [] {
        auto* set = new std::set<std::pair<std::u16string, std::string>>;
        OnMachineSettingsReset([set] {
            std::lock_guard guard(LoaderLock());
            set->clear();
        });
        return set;
    }();
    return *hidden;
}

bool IsHidden(const Module& module, const char* name) {
    for (auto& [library, call] : HiddenExports())
        if (call == name && EqualNoCase(FileNamePart(module.windowsPath), library))
            return true;
    return false;
}

bool HasPath(std::u16string_view name) {
    return name.find_first_of(u"\\/:") != name.npos;
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A symbol defined by the object behind handle itself, not by one of its dependencies.
void* OwnSymbol(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol)
        return nullptr;
    link_map* map = nullptr;
    Dl_info info;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !dladdr(symbol, &info))
        return nullptr;
    if (handle == Modules().process.dl)
        return symbol;
    return std::strcmp(info.dli_fname, map->l_name) == 0 ? symbol : nullptr;
}

// A system library's entry for a Windows name: its alias table first, then its own symbols
// (never a C library function of the same name).
void* SystemSymbol(void* handle, const char* name) {
    auto* alias = static_cast<const QdExportAlias*>(OwnSymbol(handle, "QdExportAliases"));
    for (; alias && alias->windowsName; ++alias)
        if (std::strcmp(alias->windowsName, name) == 0)
            return reinterpret_cast<void*>(alias->entry);
    return OwnSymbol(handle, name);
}

void AttachResources(Module* module) {
    auto* blob = static_cast<const BYTE*>(OwnSymbol(module->dl, "QdEmbeddedResources"));
    if (!blob)
        return;
    uint64_t size;
    std::memcpy(&size, blob, sizeof size);
    module->resourceData = blob + 8;
    module->resourceSize = size;
}

// Where a bare file name is searched: the program's folder, System32, the Windows folder,
// the current folder.
std::string SearchBareName(const std::u16string& name) {
    std::string exe = Modules().process.hostPath;
    std::string exeDir = exe.substr(0, exe.find_last_of('/'));
    const std::u16string candidates[] = {
        WindowsPathFromHost(exeDir) + u"\\" + name,
        u"C:\\WINDOWS\\System32\\" + name,
        u"C:\\WINDOWS\\" + name,
        name,
    };
    for (auto& candidate : candidates) {
        std::string host = HostPathFromWindows(candidate);
        if (!host.empty() && IsFile(host))
            return host;
    }
    return "";
}

Module* LoadSystem(const std::u16string& fileName) {
    for (auto& library : kSystemLibraries) {
        if (!EqualNoCase(fileName, library.windowsName))
            continue;
        std::string key = std::string("system:") + library.hostName + ":" +
                          ToUtf8(std::u16string(library.windowsName));
        auto& table = Modules();
        if (auto it = table.byHostPath.find(key); it != table.byHostPath.end()) {
            ++it->second->refs;
            return it->second;
        }
        void* dl = dlopen(library.hostName, RTLD_NOW);
        if (!dl)
            return nullptr;
        auto* module = new Module;
        module->dl = dl;
        module->hostPath = key;
        module->windowsPath = u"C:\\WINDOWS\\System32\\" + std::u16string(library.windowsName);
        module->system = true;
        module->refs = 1;
        table.live.insert(module);
        table.byHostPath[key] = module;
        return module;
    }
    return nullptr;
}

// Unmaps a freed module's file, or keeps it mapped for later (see ReleasedFile).
void Release(Table& table, const std::string& hostPath, void* dl) {
    if (!table.keepFreedMapped) {
        dlclose(dl);
        return;
    }
    table.released.push_back({hostPath, dl});
    if (table.released.size() > kMostReleased) {
        dlclose(table.released.front().dl);
        table.released.pop_front();
    }
}

// Unmaps a freed module's file before it is loaded again.
void UnmapReleased(Table& table, const std::string& hostPath) {
    auto same = [&](const ReleasedFile& file) { return file.hostPath == hostPath; };
    auto it = std::find_if(table.released.begin(), table.released.end(), same);
    if (it == table.released.end())
        return;
    dlclose(it->dl);
    table.released.erase(it);
}

Module* LoadFile(const std::string& hostPath, bool callEntry) {
    auto& table = Modules();
    char real[PATH_MAX];
    std::string key = realpath(hostPath.c_str(), real) ? std::string(real) : hostPath;
    if (auto it = table.byHostPath.find(key); it != table.byHostPath.end()) {
        ++it->second->refs;
        return it->second;
    }
    UnmapReleased(table, key);
    void* dl = IsWholeImage(key) ? dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!dl) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    auto* module = new Module;
    module->dl = dl;
    module->hostPath = key;
    module->windowsPath = WindowsPathFromHost(key);
    module->refs = 1;
    AttachResources(module);
    table.live.insert(module);
    table.byHostPath[key] = module;
    auto entry = reinterpret_cast<PDLL_ENTRY>(OwnSymbol(dl, "DllMain"));
    if (callEntry && entry &&
        !entry(reinterpret_cast<HINSTANCE>(module), DLL_PROCESS_ATTACH, nullptr)) {
        entry(reinterpret_cast<HINSTANCE>(module), DLL_PROCESS_DETACH, nullptr);
        table.live.erase(module);
        table.byHostPath.erase(key);
        dlclose(dl);
        delete module;
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return module;
}

std::u16string WithDefaultExtension(std::u16string name) {
    std::u16string file = FileNamePart(name);
    if (file.find(u'.') == std::u16string::npos)
        name += u".DLL";
    else if (!name.empty() && name.back() == u'.')
        name.pop_back(); // a trailing dot means "no extension"
    return name;
}

} // namespace

Module* ModuleFromHandle(HMODULE handle) {
    auto& table = Modules();
    if (!handle)
        return &table.process;
    std::lock_guard guard(LoaderLock());
    auto* module = reinterpret_cast<Module*>(handle);
    if (table.live.count(module) == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return module;
}

} // namespace qd::kernel

using namespace qd::kernel;

extern "C" {

HMODULE WINAPI LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD flags) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard guard(LoaderLock());
    std::u16string name = WithDefaultExtension(fileName);
    bool callEntry = (flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE |
                               DONT_RESOLVE_DLL_REFERENCES)) == 0;
    std::string host;
    if (HasPath(name)) {
        host = qd::HostPathFromWindows(name);
        if (host.empty() || !IsFile(host)) {
            if (Module* system = LoadSystem(FileNamePart(name)))
                return reinterpret_cast<HMODULE>(system);
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
    } else {
        if (Module* system = LoadSystem(name))
            return reinterpret_cast<HMODULE>(system);
        host = SearchBareName(name);
        if (host.empty()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
    }
    return reinterpret_cast<HMODULE>(LoadFile(host, callEntry));
}

HMODULE WINAPI LoadLibraryW(LPCWSTR fileName) {
    return LoadLibraryExW(fileName, nullptr, 0);
}

BOOL WINAPI FreeLibrary(HMODULE handle) {
    std::lock_guard guard(LoaderLock());
    Module* module = handle ? ModuleFromHandle(handle) : nullptr;
    if (!module || module->process) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if (--module->refs > 0 || module->system)
        return TRUE;
    if (auto entry = reinterpret_cast<PDLL_ENTRY>(OwnSymbol(module->dl, "DllMain")))
        entry(reinterpret_cast<HINSTANCE>(module), DLL_PROCESS_DETACH, nullptr);
    auto& table = Modules();
    table.live.erase(module);
    table.byHostPath.erase(module->hostPath);
    Release(table, module->hostPath, module->dl);
    delete module;
    return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE handle, LPCSTR procName) {
    Module* module = ModuleFromHandle(handle);
    if (!module)
        return nullptr;
    if (!procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard guard(LoaderLock());
    bool hidden = module->system && IsHidden(*module, procName);
    void* symbol = hidden           ? nullptr
                   : module->system ? SystemSymbol(module->dl, procName)
                                    : OwnSymbol(module->dl, procName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

DWORD WINAPI GetModuleFileNameW(HMODULE handle, LPWSTR fileName, DWORD size) {
    Module* module = ModuleFromHandle(handle);
    if (!module)
        return 0;
    std::u16string path =
        module->process ? qd::WindowsPathFromHost(module->hostPath) : module->windowsPath;
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() >= size) {
        std::memcpy(fileName, path.data(), (size - 1) * sizeof(WCHAR));
        fileName[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(fileName, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(path.size());
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
    if (!moduleName)
        return reinterpret_cast<HMODULE>(&Modules().process);
    std::lock_guard guard(LoaderLock());
    std::u16string wanted = WithDefaultExtension(moduleName);
    bool byPath = HasPath(wanted);
    for (Module* module : Modules().live) {
        if (module->process)
            continue;
        std::u16string candidate = byPath ? module->windowsPath : FileNamePart(module->windowsPath);
        if (qd::EqualNoCase(candidate, wanted))
            return reinterpret_cast<HMODULE>(module);
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

BOOL WINAPI DisableThreadLibraryCalls(HMODULE handle) {
    return ModuleFromHandle(handle) ? TRUE : FALSE;
}

} // extern "C"

namespace qd {

void HideSystemExport(const std::u16string& library, const std::string& name) {
    std::lock_guard guard(kernel::LoaderLock());
    kernel::HiddenExports().insert({library, name});
}

void KeepFreedModulesMapped() {
    std::lock_guard guard(kernel::LoaderLock());
    kernel::Modules().keepFreedMapped = true;
}

} // namespace qd
