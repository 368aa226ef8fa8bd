#pragma once

#include <optional>
#include <vector>

class DibImage;
struct FileStatus;

// The picture whose colours Dromaly plots, named by the program's one plain argument.

// Reads a picture file as the other programs do; false, with the image empty and the reason in
// status, when it cannot.
bool ReadPicture(const char* path, DibImage& picture, FileStatus& status);

// Reads the picture named on the command line, if any, hands its colours to the scene and
// starts see-through, since a cloud inside the solid cube would be hidden. The status to end
// with when that fails (with one line on stderr); nothing when the program goes on.
std::optional<int> TakePictureArgument(const std::vector<const char*>& names);
