#pragma once
// Key codes of the KeyPress event (the typed character) and of the KeyDown
// event (the physical key, classic virtual-key numbers).

namespace qx::ui::key {

// KeyPress character codes.  Setting the code to 0 in a handler consumes the key.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;

// KeyDown key codes (letters and digits are their upper-case character codes).
inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyF1 = 112;

}  // namespace qx::ui::key

class QKeyEvent;

namespace qx::ui {
// The KeyPress character of a key event, or -1 when the key types nothing.
int keyAsciiOf(const QKeyEvent& e);
// The KeyDown code of a key event (0 when it has none) and its shift mask.
int keyCodeOf(const QKeyEvent& e);
int shiftMaskOf(const QKeyEvent& e);
}  // namespace qx::ui
