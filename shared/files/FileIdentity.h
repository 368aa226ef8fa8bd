#pragma once

// True when both names lead to one file, also through symbolic or hard links: same device and
// inode. Names that do not exist (yet) are compared as absolute paths.
bool IsSameFile(const char* first, const char* second);
