// The screen the layer pretends to drive: its size, resolution and colour depth.
#pragma once

namespace qd::gdi {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kScreenDpi = 96;

// 32, or 8 for a palette device.
int ScreenBits();
void SetScreenBits(int bits);

} // namespace qd::gdi
