// A box a page asked for, over the page's window: it answers once, when the user closes it or
// when the page goes first, and holds up no other window of the program.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/PlatformLayer.h"
#include "platform/win32/Fonts.h"

namespace platform::win32 {

class PageDialog {
 public:
  using Answered = std::function<void(const layer::PageDialogAnswer&)>;
  // `closed` runs after the answer, for the owner to let the box go.
  PageDialog(const layer::PageDialog& request, HWND owner, Answered answered,
             std::function<void(PageDialog*)> closed);
  ~PageDialog();
  PageDialog(const PageDialog&) = delete;
  PageDialog& operator=(const PageDialog&) = delete;
  // Answers as declined; for a page that goes while its box is open.
  void Abandon();

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND Add(const wchar_t* windowClass, const std::string& text, DWORD style, int id, RECT bounds);
  void Answer(bool accepted);

  HWND window_ = nullptr;
  std::vector<HWND> fields_;
  HWND stop_ = nullptr;
  Answered answered_;
  std::function<void(PageDialog*)> closed_;
  FontCache fonts_;
};

}  // namespace platform::win32
