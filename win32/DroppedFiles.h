// The files of a drop on the window (WM_DROPFILES).
#pragma once

// windows.h first: shellapi.h builds on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>
#include <vector>

namespace quovara::win32 {

// The dropped files' paths in UTF-8, and the drop finished (its memory given
// back). The shell's functions for it are looked up at the first drop: the
// shell's library costs every start that imports it, and few runs see a
// drop. Throws SystemLibraryError when they cannot be had.
std::vector<std::string> DroppedFiles(HDROP drop);

}  // namespace quovara::win32
