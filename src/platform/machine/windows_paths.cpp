// Windows paths onto the host file system: Z: is "/", every other drive a folder of the
// state root; existing components are matched without regard to case, as Windows does.
#include <qd/platform.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace qd {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without regard to case, in `name`; false, with
// name as it was, when dir has none.
bool MatchEntry(const std::string& dir, std::string& name) {
    if (Exists(dir + "/" + name))
        return true;
    DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
    if (!d)
        return false;
    std::u16string wanted = ToUtf16(name);
    bool found = false;
    while (dirent* entry = readdir(d)) {
        if (EqualNoCase(ToUtf16(entry->d_name), wanted)) {
            name = entry->d_name;
            found = true;
            break;
        }
    }
    closedir(d);
    return found;
}

std::string Joined(std::string path, const std::vector<std::string>& names, size_t count) {
    for (size_t i = 0; i < count; ++i)
        path += "/" + names[i];
    return path;
}

// The host path of `names` below `base`: each existing component as the folder spells it.
// Most paths are spelled as they are on the disk, so the whole path, then its folder, is
// looked up first, and the folders are read only from the first component that differs.
std::string MatchPath(const std::string& base, std::vector<std::string>& names) {
    size_t matched = 0;
    if (!names.empty() && Exists(Joined(base, names, names.size())))
        matched = names.size();
    else if (names.size() > 1 && Exists(Joined(base, names, names.size() - 1)))
        matched = names.size() - 1;
    std::string current = Joined(base, names, matched);
    bool existing = true;
    for (size_t i = matched; i < names.size(); ++i) {
        if (existing)
            existing = MatchEntry(current, names[i]);
        current += "/" + names[i];
    }
    return current.empty() ? "/" : current;
}

std::vector<std::u16string> SplitComponents(std::u16string_view path) {
    std::vector<std::u16string> parts;
    std::u16string current;
    for (char16_t c : path) {
        if (c == u'\\' || c == u'/') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(current);
    std::vector<std::u16string> normal;
    for (auto& part : parts) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!normal.empty())
                normal.pop_back();
            continue;
        }
        normal.push_back(part);
    }
    return normal;
}

std::string CurrentDirectory() {
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer))
        return "/";
    return buffer;
}

bool IsDriveLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

std::string HostPathFromWindows(std::u16string_view path) {
    if (path.substr(0, 4) == u"\\\\?\\")
        path.remove_prefix(4);
    if (path.size() >= 2 && (path[0] == u'\\' || path[0] == u'/') &&
        (path[1] == u'\\' || path[1] == u'/'))
        return ""; // network paths name no drive of this machine
    std::string base;
    std::u16string_view rest = path;
    if (path.size() >= 2 && path[1] == u':' && IsDriveLetter(path[0])) {
        char letter = static_cast<char>(FoldCase(path[0]));
        base = letter == 'Z' ? "" : StateRoot() + "/" + static_cast<char>(letter - 'A' + 'a');
        rest = path.substr(2);
    } else if (!path.empty() && (path[0] == u'\\' || path[0] == u'/')) {
        base = StateRoot() + "/c";
    } else {
        base = CurrentDirectory();
        if (base == "/")
            base.clear();
    }
    std::vector<std::string> names;
    for (auto& part : SplitComponents(rest))
        names.push_back(ToUtf8(part));
    return MatchPath(base, names);
}

std::u16string WindowsPathFromHost(const std::string& hostPath) {
    std::string path = hostPath;
    if (path.empty() || path[0] != '/')
        path = CurrentDirectory() + "/" + path;
    std::u16string normal;
    for (auto& part : SplitComponents(ToUtf16(path)))
        normal += u"\\" + part;
    std::string root = StateRoot();
    std::u16string rootParts;
    for (auto& part : SplitComponents(ToUtf16(root)))
        rootParts += u"\\" + part;
    if (normal.size() >= rootParts.size() + 2 &&
        normal.compare(0, rootParts.size(), rootParts) == 0 && normal[rootParts.size()] == u'\\' &&
        IsDriveLetter(normal[rootParts.size() + 1]) &&
        (normal.size() == rootParts.size() + 2 || normal[rootParts.size() + 2] == u'\\')) {
        char16_t drive = FoldCase(normal[rootParts.size() + 1]);
        std::u16string rest = normal.substr(rootParts.size() + 2);
        return std::u16string(1, drive) + u":" + (rest.empty() ? u"\\" : rest);
    }
    return u"Z:" + (normal.empty() ? std::u16string(u"\\") : normal);
}

} // namespace qd
