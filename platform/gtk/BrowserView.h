// A view of the web engine in its frame (the page over a find bar), wired to the browser's rules:
// the main form's, or one in a window a page opened.
#pragma once

#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformLayer.h"
#include "platform/browser/BrowserRules.h"
#include "platform/gtk/BrowserFind.h"
#include "platform/gtk/NoticeBar.h"
#include "platform/gtk/PageDialog.h"

namespace platform::gtk {

class BrowserView : public layer::BrowserView {
 public:
  // Takes a reference on `view` and sends its engine events to `rules`.
  BrowserView(WebKitWebView* view, browser::BrowserRules& rules);
  ~BrowserView() override;
  BrowserView(const BrowserView&) = delete;
  BrowserView& operator=(const BrowserView&) = delete;

  // The object around a view of the program's, or nullptr.
  static BrowserView* Of(WebKitWebView* view);

  WebKitWebView* View() const { return view_; }
  browser::BrowserRules& Rules() const { return rules_; }
  // The page over its find bar, to put into a window.
  Gtk::Widget& Frame() { return frame_; }
  // The window the view is in, if any.
  Gtk::Window* Window() const;
  // Keeps a connection to a signal of the view's until the object goes.
  void Track(sigc::connection connection) { connections_.push_back(connection); }
  // Shows a box over the view; it is answered as declined when the view goes first.
  void OpenDialog(const layer::PageDialog& request, PageDialogWindow::Answered answered);
  NoticeBar& Notices() { return notice_; }

  void PlaceIn(layer::FormWindow& form, const std::string& area) override;
  bool Load(const std::string& url) override;
  std::string Url() const override;
  void ShowHtml(const std::string& html, const std::string& url) override;
  void Reload() override;
  void GoBack() override;
  void GoForward() override;
  double ZoomLevel() const override;
  void SetZoomLevel(double level) override;
  void OpenFindBar() override;
  void Print() override;
  void ShowNotice(const std::string& text) override;

 private:
  WebKitWebView* view_;
  browser::BrowserRules& rules_;
  Gtk::Box frame_{Gtk::ORIENTATION_VERTICAL};
  NoticeBar notice_;
  FindBar find_;
  std::vector<std::unique_ptr<PageDialogWindow>> dialogs_;
  std::vector<sigc::connection> connections_;
  bool placedInForm_ = false;
};

}  // namespace platform::gtk
