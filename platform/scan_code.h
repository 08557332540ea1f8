// The DOS scan codes of the extended keys: the second byte of the key stream
// after a 0 (see ReadKey in platform/console.h).
#pragma once

namespace formix::platform::ScanCode {

inline constexpr unsigned char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                               F10 = 68;
inline constexpr unsigned char Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                               PageDown = 81, Insert = 82, Delete = 83;
inline constexpr unsigned char CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPageDown = 118,
                               CtrlHome = 119, CtrlPageUp = 132;
inline constexpr unsigned char AltE = 18, AltU = 22, AltX = 45, AltZ = 44;

}  // namespace formix::platform::ScanCode
