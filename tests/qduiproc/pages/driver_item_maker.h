// The driver's own items as a test builds them: each with its option type and options, kept
// alive as long as the maker.
#pragma once

#include <compstui.h>

#include <deque>
#include <vector>

namespace qdtest {

// Option data given by a resource id.
inline LPWSTR Id(WORD id) {
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(id));
}

// Items with their option types and options.
class Items {
public:
    OPTITEM Add(BYTE dmPubId, LPCWSTR name, std::vector<LPCWSTR> options, BYTE level = 1,
                DWORD flags = OPTIF_HIDE) {
        std::vector<OPTPARAM>& params = params_.emplace_back();
        for (LPCWSTR option : options)
            params.push_back(
                OPTPARAM{sizeof(OPTPARAM), 0, 0, const_cast<LPWSTR>(option), 0, 0, {}});
        OPTTYPE& type = types_.emplace_back();
        type.cbSize = sizeof type;
        type.Count = static_cast<WORD>(params.size());
        type.pOptParam = params.data();
        OPTITEM item{};
        item.cbSize = sizeof item;
        item.Level = level;
        item.Flags = flags;
        item.pName = const_cast<LPWSTR>(name);
        item.pOptType = &type;
        item.DMPubID = dmPubId;
        return item;
    }

private:
    std::deque<std::vector<OPTPARAM>> params_;
    std::deque<OPTTYPE> types_;
};

} // namespace qdtest
