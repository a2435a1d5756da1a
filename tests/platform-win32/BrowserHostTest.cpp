// What the Windows layer tells the system's browser control about its host: no host flags and the
// default double-click, images, video and background sounds loaded, and the newest document mode
// for this program, set as the application starts.
#include <windows.h>

#include <gtest/gtest.h>
#include <mshtmhst.h>

#include <string>

#include "ProgramFixture.h"
#include "platform/win32/BrowserSite.h"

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

}  // namespace
