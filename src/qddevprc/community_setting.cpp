#include "community_setting.h"

#include <cstring>

namespace {
constexpr char kDefaultCommunity[] = "mirdle";
}

void ReadCommunity(char* buffer) {
    std::strcpy(buffer, kDefaultCommunity);
}
