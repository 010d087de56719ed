// How Zelk's dialogs look from the outside: every control inside its parent and its text within
// the control, measured with the dialogs' own font; and pictures of them for the README.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zelk::e2e {

// Every child and grandchild window of `window`.
std::vector<HWND> Descendants(HWND window);

// What does not fit among the visible controls of `dialog`, one line each ("control 1043
// "Columns": text 52 px in 48 px"); empty when everything fits.
std::vector<std::string> MisfitControls(HWND dialog);

// With ZELK_SCREENSHOTS naming a folder, saves the window as it is on the screen there as a BMP,
// once it has painted everything; without it, nothing.
void SaveScreenshot(HWND window, const std::string& name);

}  // namespace zelk::e2e
