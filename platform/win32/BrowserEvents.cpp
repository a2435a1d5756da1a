#include "platform/win32/BrowserEvents.h"

#include <exdispid.h>
#include <ocidl.h>
#include <shobjidl.h>
#include <urlmon.h>

#include <cstdio>

#include "platform/browser/BrowserRules.h"
#include "platform/win32/BrowserDownload.h"
#include "platform/win32/BrowserView.h"
#include "platform/win32/BrowserWindows.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

using browser::LoadFailure;

// DISPPARAMS hold the arguments last first.
const VARIANT& Argument(const DISPPARAMS& parameters, UINT index) {
  return parameters.rgvarg[parameters.cArgs - 1 - index];
}

// An argument may come by reference; the post data comes so twice over, also when it is empty.
const VARIANT& Value(const VARIANT& argument) {
  const VARIANT* value = &argument;
  while (value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal) value = value->pvarVal;
  return *value;
}

std::string Text(const VARIANT& argument) {
  const VARIANT& value = Value(argument);
  if (value.vt == VT_BSTR && value.bstrVal) return Narrow(value.bstrVal);
  if (value.vt == (VT_BYREF | VT_BSTR) && value.pbstrVal && *value.pbstrVal) {
    return Narrow(*value.pbstrVal);
  }
  return {};
}

void Cancel(const VARIANT& argument) {
  if (argument.vt == (VT_BYREF | VT_BOOL)) *argument.pboolVal = VARIANT_TRUE;
}

// The control reports a failure as the download's HRESULT; a server's own error page (an HTTP
// status) is a page like any other.
LoadFailure FailureOf(LONG status) {
  switch (static_cast<HRESULT>(status)) {
    case INET_E_RESOURCE_NOT_FOUND:
      return LoadFailure::kHostNotFound;
    case INET_E_CANNOT_CONNECT:
      return LoadFailure::kConnectionRefused;
    case INET_E_CONNECTION_TIMEOUT:
      return LoadFailure::kTimedOut;
    case INET_E_INVALID_CERTIFICATE:
      return LoadFailure::kInvalidCertificate;
    case INET_E_SECURITY_PROBLEM:
      return LoadFailure::kSecureConnection;
    default:
      return LoadFailure::kOther;
  }
}

std::string HexCode(LONG status) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
  return code;
}

std::string NameInAddress(const std::string& url) {
  const std::string path = url.substr(0, url.find_first_of("?#"));
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

BrowserEvents::BrowserEvents(BrowserView& view, IWebBrowser2* browser)
    : view_(view), browser_(browser) {
  IConnectionPointContainer* points = nullptr;
  if (FAILED(browser_->QueryInterface(IID_IConnectionPointContainer,
                                      reinterpret_cast<void**>(&points)))) {
    return;
  }
  if (SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, &point_))) {
    point_->Advise(this, &cookie_);
  }
  points->Release();
}

BrowserEvents::~BrowserEvents() {
  if (!point_) return;
  point_->Unadvise(cookie_);
  point_->Release();
}

STDMETHODIMP BrowserEvents::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
    *object = this;
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP BrowserEvents::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

STDMETHODIMP BrowserEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                   EXCEPINFO*, UINT*) {
  switch (id) {
    case DISPID_BEFORENAVIGATE2:
      BeforeNavigate(*parameters);
      break;
    case DISPID_NEWWINDOW3:
      NewWindow(*parameters);
      break;
    case DISPID_FILEDOWNLOAD:
      FileDownload(*parameters);
      break;
    case DISPID_NAVIGATEERROR:
      NavigateError(*parameters);
      break;
    case DISPID_NAVIGATECOMPLETE2:
      if (IsTopFrame(Argument(*parameters, 0))) {
        view_.Committed(Text(Argument(*parameters, 1)));
        view_.Rules().PageCommitted(view_);
      }
      break;
    case DISPID_DOCUMENTCOMPLETE:
      if (IsTopFrame(Argument(*parameters, 0))) view_.DocumentReady();
      break;
    case DISPID_TITLECHANGE:
      PageTitleChanged(view_, Text(Argument(*parameters, 0)));
      break;
    case DISPID_WINDOWCLOSING:
      // A page closes its own window; the main view's is the program's to close.
      Cancel(Argument(*parameters, 1));
      ClosePageWindow(view_);
      break;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
  return S_OK;
}

bool BrowserEvents::IsTopFrame(const VARIANT& frame) const {
  IUnknown* top = nullptr;
  IUnknown* asked = nullptr;
  browser_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&top));
  if (frame.vt == VT_DISPATCH && frame.pdispVal) {
    frame.pdispVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&asked));
  }
  const bool same = top && top == asked;
  if (top) top->Release();
  if (asked) asked->Release();
  return same;
}

void BrowserEvents::BeforeNavigate(const DISPPARAMS& parameters) {
  browser::NavigationRequest request;
  request.url = Text(Argument(parameters, 1));
  const VARIANT& posted = Value(Argument(parameters, 4));
  request.post = posted.vt != VT_EMPTY && posted.vt != VT_NULL;
  request.kind =
      request.post ? browser::NavigationKind::kFormSubmission : browser::NavigationKind::kOther;
  request.userGesture = userInput_;
  userInput_ = false;
  if (!view_.Rules().AllowNavigation(view_, request)) {
    Cancel(Argument(parameters, 6));
    return;
  }
  lastAllowed_ = request.url;
  if (IsTopFrame(Argument(parameters, 0))) view_.Navigating(request.url);
}

void BrowserEvents::NewWindow(const DISPPARAMS& parameters) {
  const DWORD flags = Value(Argument(parameters, 2)).ulVal;
  browser::NavigationRequest request;
  request.url = Text(Argument(parameters, 4));
  request.kind = browser::NavigationKind::kLink;
  request.userGesture = (flags & (NWMF_USERINITED | NWMF_USERREQUESTED)) != 0;
  const VARIANT& opened = Argument(parameters, 0);
  if (!view_.Rules().AllowNewWindow(view_, request)) {
    Cancel(Argument(parameters, 1));
    return;
  }
  *opened.ppdispVal = OpenPageWindow(view_);
}

// The control's own download would ask in the desktop's language and save where it likes; the
// rules ask where the file goes, and the program fetches it itself.
void BrowserEvents::FileDownload(const DISPPARAMS& parameters) {
  if (Value(Argument(parameters, 0)).boolVal != VARIANT_FALSE) return;
  Cancel(Argument(parameters, 1));
  if (lastAllowed_.empty()) return;
  view_.Rules().DownloadStarted(DownloadFrom(lastAllowed_), NameInAddress(lastAllowed_));
  ClosePageWindowIfBlank(view_);
}

void BrowserEvents::NavigateError(const DISPPARAMS& parameters) {
  const LONG status = Value(Argument(parameters, 3)).lVal;
  const std::string url = Text(Argument(parameters, 1));
  // The blank page, which the program's own pages are written into, is the engine's own: when
  // even that fails, an error page would fail the same way.
  if (status == 0 || !IsTopFrame(Argument(parameters, 0)) || url.rfind("about:", 0) == 0) return;
  // A positive status is the server's or a proxy's answer: a gateway's own word that the service
  // is down gives way to our page, as on every platform; any other answer shows as it came.
  if (status > 0) {
    const std::string statusLine = "HTTP " + std::to_string(status);
    if (!view_.Rules().PageAnswered(view_, url, static_cast<int>(status), statusLine)) {
      Cancel(Argument(parameters, 4));
    }
    return;
  }
  Cancel(Argument(parameters, 4));
  view_.Rules().LoadFailed(view_, FailureOf(status), url, HexCode(status));
}

}  // namespace platform::win32
