// The console's key buffer, read with the DOS two-code convention.
#pragma once

#include <deque>

namespace tarvok::platform {

// Scan codes of the extended keys the program uses.
namespace scan {
inline constexpr int f1 = 59;  // F1 to F9: 59 to 67
constexpr int f(int n) { return f1 + n - 1; }
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int down = 80;
inline constexpr int alt_p = 25;
inline constexpr int alt_s = 31;
inline constexpr int alt_k = 37;
inline constexpr int alt_x = 45;
inline constexpr int alt_c = 46;
inline constexpr int alt_b = 48;
inline constexpr int alt_1 = 120;  // Alt-1 to Alt-9: 120 to 128
inline constexpr int alt_0 = 129;
}  // namespace scan

// Codes of the ordinary keys that are not characters, and of Space.
namespace key {
inline constexpr int backspace_code = 8;
inline constexpr int tab_code = 9;
inline constexpr int enter_code = 13;
inline constexpr int escape_code = 27;
inline constexpr int space_code = 32;
}  // namespace key

// One key press: an ordinary character, or an extended key's scan code.
struct dos_key {
  bool extended = false;
  int code = 0;
  bool operator==(const dos_key&) const = default;
};

class Keyboard {
 public:
  bool key_waiting() const { return !codes_.empty(); }
  // An extended key gives 0, then its scan code on the next call; -1 when empty.
  int read_key();
  // Both codes of one key press.
  dos_key read_dos_key();
  // Ordinary key: Backspace 8, Tab 9, Enter 13, Esc 27, Space 32, printable characters.
  void push_char(int code);
  void push_extended(int scan_code);
  void push(const dos_key& key);
  void clear() { codes_.clear(); }

 private:
  std::deque<int> codes_;
};

}  // namespace tarvok::platform
