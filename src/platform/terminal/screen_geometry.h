// The graphics screen's size: 640 x 480 pixels in text cells of 8 x 16.
#pragma once

namespace tarvok::platform {

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 30;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;
inline constexpr int pixel_width = screen_columns * cell_width;   // 640
inline constexpr int pixel_height = screen_rows * cell_height;    // 480

}  // namespace tarvok::platform
