// Windows a page opens: a view of the same rules in a window of the program, sized as the rules
// say, gone when the page or the user closes it.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <string>

#include "platform/browser/BrowserRules.h"

namespace platform::win32 {

class BrowserView;

// A new page window for a new-window request of `opener`'s page; returns the control that takes
// the page, with a reference for the caller.
IDispatch* OpenPageWindow(BrowserView& opener);
// The page in a page window has a new title, which its window shows.
void PageTitleChanged(const BrowserView& view, const std::string& title);
bool IsPageWindow(HWND window);
// Closes the window of `view` when a page opened it; the main form's view stays.
void ClosePageWindow(const BrowserView& view);
// Closes the window of `view` when a page opened it only for what became a download.
void ClosePageWindowIfBlank(const BrowserView& view);
// Closes every window that views of `rules` opened; for the end of their browser component.
void CloseNewWindows(const browser::BrowserRules& rules);

}  // namespace platform::win32
