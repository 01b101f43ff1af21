// The loaded modules of the process, shared by the loader and the resource functions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qd::kernel {

struct ResourceId {
    bool isNumber = false;
    WORD number = 0;
    std::u16string name; // upper case, as resource compilers store names
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language = 0;
    const BYTE* data = nullptr;
    DWORD size = 0;
    // What platform libraries made of the resource to use again, by their keys.
    std::map<uint64_t, std::shared_ptr<const void>> forms;
};

struct Module {
    void* dl = nullptr;         // dlopen handle
    std::string hostPath;       // file on the host
    std::u16string windowsPath; // the path GetModuleFileNameW answers
    LONG refs = 0;
    bool system = false;  // a platform library standing in for a Windows one
    bool process = false; // the program itself
    // The embedded .res data, parsed at the first look-up (ResourcesOf): a program that
    // looks up none never walks the resources of the libraries it loads.
    const BYTE* resourceData = nullptr;
    size_t resourceSize = 0;
    std::once_flag resourcesParsed;
    std::vector<ResourceEntry> resources;
};

// The module behind a handle (null handle: the program), or null with
// ERROR_MOD_NOT_FOUND when the handle names no loaded module.
Module* ModuleFromHandle(HMODULE handle);

// Parses standard .res data; entries that run past the data end the walk.
std::vector<ResourceEntry> ParseResources(const BYTE* data, size_t size);
// The module's resources, parsed from its embedded data at the first call.
const std::vector<ResourceEntry>& ResourcesOf(Module& module);

} // namespace qd::kernel
