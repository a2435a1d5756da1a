// The main window as designed: the service's pages over a status bar, and the status bar's menu.
#include "platform/FormDesign.h"
#include "shell/unMainForm.h"

using namespace platform;

const TFormDesign& MainFormDesign() {
  static const TFormDesign design = [] {
    TFormDesign form;
    form.Name = "unMainForm";
    form.Caption = "Brenvale在线进销存";
    form.Left = 228;
    form.Top = 65;
    form.Width = 1000;
    form.Height = 650;
    form.MinWidth = 1000;
    form.MinHeight = 650;
    form.WindowState = TWindowState::wsMaximized;

    TControlDesign browser;
    browser.Name = "EmbeddedWB1";
    browser.Kind = TControlKind::ckBrowser;
    browser.Align = TAlign::alClient;
    browser.TabOrder = 0;
    form.Controls.push_back(browser);

    TControlDesign statusBar;
    statusBar.Name = "StatusBar1";
    statusBar.Kind = TControlKind::ckStatusBar;
    statusBar.Align = TAlign::alBottom;
    statusBar.Caption = "状态栏";  // what a screen reader calls it
    statusBar.Bounds = {0, 631, 1000, 19};
    // Reached from the page with F6, so that the settings can be opened from the keyboard.
    statusBar.TabOrder = 1;
    statusBar.Panels = {
        {68, "Brenvale网络"}, {200, std::string("演示网址：") + QUOVASTA_DEMO_URL}, {160, ""}};
    form.Controls.push_back(statusBar);

    form.PopupMenus.push_back({"PopupMenu1", {{"N1", "系统设置"}, {"N2", "-"}, {"N3", "退出"}}});
    return form;
  }();
  return design;
}
