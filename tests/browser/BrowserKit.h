// What the in-process browser tests share: the program's main form on a private home, a stand-in
// default browser, and ways to look into the views and windows as a user would see them.
#pragma once

#include <gtest/gtest.h>
#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "WaitFor.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

struct Box {
  std::string text;
  std::string caption;
};

class BrowserKit : public ::testing::Test {
 public:
  static WebKitWebView* MainView();
  // Views in windows of the program other than the main form.
  static std::vector<WebKitWebView*> NewWindowViews();
  // A visible window of type T, or nothing.
  template <class T>
  static T* VisibleWindow() {
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
      if (auto* found = dynamic_cast<T*>(window); found && found->get_visible()) return found;
    }
    return nullptr;
  }
  static Gtk::Window* VisibleWindowTitled(const std::string& title);

  // Runs `script` in `view` and returns its result as text ("" when it failed).
  static std::string Evaluate(WebKitWebView* view, const std::string& script);
  // Starts `script` without waiting for it (it may open a modal dialog). The engine counts a
  // script run this way as the user's; the program does not.
  static void Start(WebKitWebView* view, const std::string& script);
  // Clicks the element with that id as the user would: with the pointer, through the display.
  static void Click(WebKitWebView* view, const std::string& id);
  // Loads `url` in the main form as the program does and waits for the page to report.
  void Open(const std::string& url);
  // Presses a key in the main form's window, as the keyboard would deliver it.
  static void Press(guint keyval, GdkModifierType modifiers);

  // Addresses the stand-in default browser was asked to open.
  std::vector<std::string> Launched() const;
  std::filesystem::path Downloads() const { return home_ / "home" / "下载"; }

  void SetUp() override;
  void TearDown() override;

 protected:
  // Set before the application exists, for tests that need no service.
  virtual bool WithService() const { return true; }
  // What the service sees of the page the program opens first; the tests start after it.
  virtual std::string FirstEvent() const { return "LOADED http://demo.brenvale.example/"; }
  // The per-user settings file; a fixture may plant one before the program starts.
  static std::filesystem::path Hive();
  bool Saw(const std::string& event) const;
  std::size_t Count(const std::string& event) const;
  std::vector<std::string> Events() const;

  std::vector<Box> boxes_;
  int answer_ = platform::idCancel;

 private:
  std::filesystem::path home_;
  ServiceFixture* service_ = nullptr;
  std::unique_ptr<platform::TApplication> app_;
};
