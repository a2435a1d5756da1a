// The browser control's events of one view, translated into calls of the view's rules:
// navigations (BeforeNavigate2), windows a page opens (NewWindow3), downloads (FileDownload),
// failed loads (NavigateError), the pages it commits and the end of a page's window.
#pragma once

#include <windows.h>

#include <exdisp.h>

#include <string>

namespace platform::win32 {

class BrowserView;

class BrowserEvents : public IDispatch {
 public:
  BrowserEvents(BrowserView& view, IWebBrowser2* browser);
  ~BrowserEvents();
  BrowserEvents(const BrowserEvents&) = delete;
  BrowserEvents& operator=(const BrowserEvents&) = delete;

  // A real click or key of the user's in the view: the next navigation is the user's.
  void UserInput() { userInput_ = true; }

  // IUnknown. The view owns the sink and disconnects it before it goes.
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                      UINT*) override;

 private:
  bool IsTopFrame(const VARIANT& frame) const;
  void BeforeNavigate(const DISPPARAMS& parameters);
  void NewWindow(const DISPPARAMS& parameters);
  void FileDownload(const DISPPARAMS& parameters);
  void NavigateError(const DISPPARAMS& parameters);

  BrowserView& view_;
  IWebBrowser2* browser_;
  IConnectionPoint* point_ = nullptr;
  DWORD cookie_ = 0;
  bool userInput_ = false;
  // The last address the control was allowed to go to: what a download comes from.
  std::string lastAllowed_;
};

}  // namespace platform::win32
