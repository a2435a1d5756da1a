// What the Windows layer tells the system's browser control about its host: no host flags and the
// default double-click, images, video and background sounds loaded, and the newest document mode
// for this program, set as the application starts. And what the control tells the layer: a
// navigation of its own goes through the browser's rules.
#include <windows.h>

#include <gtest/gtest.h>
#include <mshtmhst.h>

#include <cstring>
#include <string>

#include "ProgramFixture.h"
#include "ServiceFixture.h"
#include "WaitFor.h"
#include "platform/browser/Texts.h"
#include "platform/win32/BrowserSite.h"
#include "platform/win32/BrowserView.h"
#include "platform/win32/FormWindow.h"
#include "shell/unMainForm.h"

namespace {

// The fixture's application started over an empty HKEY_CURRENT_USER.
using BrowserHost = ProgramFixture;

TEST_F(BrowserHost, TheControlIsToldTheHostFlagsTheDownloadsAndTheDocumentMode) {
  platform::win32::BrowserSite site(nullptr, nullptr);
  IDocHostUIHandler* handler = nullptr;
  ASSERT_EQ(site.QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&handler)), S_OK);
  DOCHOSTUIINFO info{};
  info.cbSize = sizeof info;
  info.dwFlags = ~DWORD{0};
  info.dwDoubleClick = ~DWORD{0};
  ASSERT_EQ(handler->GetHostInfo(&info), S_OK);
  EXPECT_EQ(info.dwFlags, 0u);
  EXPECT_EQ(info.dwDoubleClick, DWORD{DOCHOSTUIDBLCLK_DEFAULT});

  // The control asks its site for the download-control ambient property by this id.
  IDispatch* ambient = nullptr;
  ASSERT_EQ(site.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient)), S_OK);
  DISPPARAMS none{};
  VARIANT value;
  VariantInit(&value);
  ASSERT_EQ(ambient->Invoke(-5512, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                            &value, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 0x70);

  // Keyed by the program file's name, without its folder.
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring file = path;
  const std::wstring name = file.substr(file.find_last_of(L"\\/") + 1);
  DWORD type = 0;
  DWORD mode = 0;
  DWORD size = sizeof mode;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER,
                         L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
                         L"FEATURE_BROWSER_EMULATION",
                         name.c_str(), RRF_RT_ANY, &type, &mode, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD{REG_DWORD});
  EXPECT_EQ(mode, 11001u);
}

// Under Wine no page script runs, so the test starts each navigation on the control itself, as a
// page would, past the program's own Navigate: the control's BeforeNavigate2 must reach the rules.
TEST_F(BrowserHost, ANavigationOfTheControlsOwnLeavesTheServiceOnlyForTheRules) {
  ServiceFixture service;
  platform::Application->CreateForm(fmMainForm);
  fmMainForm->Show();
  ASSERT_TRUE(WaitFor([&] { return service.ShowedPage(std::string(QUOVASTA_DEMO_URL) + "/"); }));
  HWND area = platform::win32::ControlOf(*fmMainForm, "EmbeddedWB1");
  HWND viewWindow = FindWindowExW(area, nullptr, L"QuovastaBrowserView", nullptr);
  ASSERT_NE(viewWindow, nullptr);
  auto* view =
      reinterpret_cast<platform::win32::BrowserView*>(GetWindowLongPtrW(viewWindow, GWLP_USERDATA));
  HWND notice = FindWindowExW(viewWindow, nullptr, L"Static", nullptr);

  const struct {
    std::string url;
    const char* post;  // the form's data, or null for none
    bool reaches;
    std::string notice;
  } cases[] = {
      {std::string(QUOVASTA_DEMO_URL) + "/erp/inside", nullptr, true, ""},
      {"http://elsewhere.example/page", nullptr, false,
       platform::browser::text::BlockedSite("elsewhere.example")},
      {"http://elsewhere.example/form", "name=x", false,
       platform::browser::text::BlockedPost("elsewhere.example")},
  };
  std::string notices;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    VARIANT address;
    VariantInit(&address);
    address.vt = VT_BSTR;
    address.bstrVal = SysAllocString(std::wstring(c.url.begin(), c.url.end()).c_str());
    VARIANT post;
    VariantInit(&post);
    if (c.post) {
      post.vt = VT_ARRAY | VT_UI1;
      post.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(std::strlen(c.post)));
      void* bytes = nullptr;
      SafeArrayAccessData(post.parray, &bytes);
      std::memcpy(bytes, c.post, std::strlen(c.post));
      SafeArrayUnaccessData(post.parray);
    }
    view->Browser()->Navigate2(&address, nullptr, nullptr, c.post ? &post : nullptr, nullptr);
    VariantClear(&address);
    VariantClear(&post);
    // The fixture is the proxy for every host: a request the rules let go shows up there, and
    // one they refused gets 3 s to show up anyway.
    EXPECT_EQ(WaitFor([&] { return service.ShowedPage(c.url); }, c.reaches ? 15000 : 3000),
              c.reaches);
    if (!c.notice.empty()) notices += (notices.empty() ? "" : "\n") + c.notice;
    EXPECT_EQ(IsWindowVisible(notice) != FALSE, !notices.empty());
    if (!notices.empty()) {
      EXPECT_EQ(TextOf(notice), notices);
    }
  }
}

}  // namespace
