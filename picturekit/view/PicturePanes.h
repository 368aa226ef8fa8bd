#pragma once

// Status-bar panes a picture program may have beside the message pane: the pixel under the
// pointer, and the loss in numbers. The view fills them; the shell lays them out.
namespace PicturePanes {
inline constexpr int Pixel = 59150;
inline constexpr int Loss = 59151;
inline constexpr int All[] = {Pixel, Loss};
} // namespace PicturePanes
