// A view of the system's web browser control in a window of its own (the page under a strip of
// notices), wired to the browser's rules: the main form's, or one in a window a page opened.
#pragma once

#include <windows.h>

#include <exdisp.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformLayer.h"
#include "platform/browser/BrowserRules.h"
#include "platform/win32/BrowserSite.h"
#include "platform/win32/PageDialog.h"

namespace platform::win32 {

class BrowserEvents;

class BrowserView : public layer::BrowserView {
 public:
  explicit BrowserView(browser::BrowserRules& rules);
  ~BrowserView() override;
  BrowserView(const BrowserView&) = delete;
  BrowserView& operator=(const BrowserView&) = delete;

  browser::BrowserRules& Rules() const { return rules_; }
  IWebBrowser2* Browser() const { return browser_; }
  HWND Handle() const { return window_; }
  // Puts the view into `parent`, filling it.
  void PlaceInWindow(HWND parent);
  // The address the control now loads, and the page it has shown, as its events report them.
  void Navigating(const std::string& url);
  void Committed(const std::string& url);
  bool HasCommitted() const { return committed_; }
  // Shows a box over the view; it is answered as declined when the view goes first.
  void OpenDialog(const layer::PageDialog& request, PageDialog::Answered answered);
  // The control has shown the blank page that a page of the program's own is written into.
  void DocumentReady();

  void PlaceIn(layer::FormWindow& form, const std::string& area) override;
  bool Load(const std::string& url) override;
  std::string Url() const override { return url_; }
  void ShowHtml(const std::string& html, const std::string& url) override;
  void Reload() override;
  void GoBack() override;
  void GoForward() override;
  double ZoomLevel() const override { return zoom_; }
  void SetZoomLevel(double level) override;
  void OpenFindBar() override;
  void Print() override;
  void ShowNotice(const std::string& text) override;

 private:
  static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Layout();
  bool TakeMessage(MSG& message);
  int ScriptMessage(const wchar_t* text, UINT type);

  browser::BrowserRules& rules_;
  HWND window_ = nullptr;
  HWND notice_ = nullptr;
  HWND closeNotice_ = nullptr;
  std::unique_ptr<BrowserSite> site_;
  IOleObject* object_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
  std::unique_ptr<BrowserEvents> events_;
  std::string url_;
  std::string pendingHtml_;
  bool showingOwnPage_ = false;
  bool committed_ = false;
  double zoom_ = 1.0;
  std::vector<std::string> notices_;
  std::vector<std::unique_ptr<PageDialog>> dialogs_;
};

}  // namespace platform::win32
