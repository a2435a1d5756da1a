/*
 * Implements the container the web browser control sits in: one object serves as client site,
 * in-place site, frame and host UI handler, and a nested IDispatch answers the ambient
 * download-control property. QueryInterface returns a static_cast to the matching base, so each
 * pointer it hands out addresses the right part of the same object. Reference counts stay fixed at
 * 1 because the owner keeps the object alive. Message boxes that a page's script asks for go to
 * the ScriptMessage callback given at construction, and the window given there is the one the
 * control is placed in and sized to.
 */
#include "platform/win32/BrowserSite.h"

#include <mshtmdid.h>

namespace platform::win32 {

BrowserSite::BrowserSite(HWND window, ScriptMessage message)
    : window_(window), message_(std::move(message)) {}

STDMETHODIMP BrowserSite::QueryInterface(REFIID iid, void** object) {
  // IOleWindow is given through IOleInPlaceSite and IOleInPlaceUIWindow through IOleInPlaceFrame,
  // since several bases derive from them and the cast must pick one path; IDispatch is answered by
  // the ambient-properties object, not by this one.
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else if (iid == IID_IDocHostUIHandler) {
    *object = static_cast<IDocHostUIHandler*>(this);
  } else if (iid == __uuidof(IDocHostShowUI)) {
    *object = static_cast<IDocHostShowUI*>(this);
  } else if (iid == IID_IDispatch) {
    *object = &ambient_;
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  return S_OK;
}

STDMETHODIMP BrowserSite::GetContainer(IOleContainer** container) {
  *container = nullptr;
  // There is no compound-document container, so a request for one fails.
  return E_NOINTERFACE;
}

STDMETHODIMP BrowserSite::GetWindow(HWND* window) {
  *window = window_;
  return S_OK;
}

// The frame is this object itself; the control fills the whole client area of the view window, is
// told that the frame window is the top-level window, and shares no accelerator table.
STDMETHODIMP BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                           LPRECT position, LPRECT clip,
                                           LPOLEINPLACEFRAMEINFO info) {
  *frame = this;
  *document = nullptr;
  GetClientRect(window_, position);
  *clip = *position;
  info->fMDIApp = FALSE;
  info->hwndFrame = GetAncestor(window_, GA_ROOT);
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

// No DOCHOSTUIFLAG bits are set, so the control keeps its defaults.
STDMETHODIMP BrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
  info->dwFlags = 0;
  info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  return S_OK;
}

STDMETHODIMP BrowserSite::GetExternal(IDispatch** external) {
  *external = nullptr;
  // Pages get no window.external object; S_FALSE tells the control there is none.
  return S_FALSE;
}

STDMETHODIMP BrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
  *translated = nullptr;
  // S_FALSE with no string: every address is used as the control gave it.
  return S_FALSE;
}

STDMETHODIMP BrowserSite::FilterDataObject(IDataObject*, IDataObject** filtered) {
  *filtered = nullptr;
  // Clipboard and drag data pass through unchanged.
  return S_FALSE;
}

// A null text reaches the callback as an empty string; the button it returns becomes the box's
// result, and S_OK tells the control the host handled the box, so the control shows none of its
// own.
STDMETHODIMP BrowserSite::ShowMessage(HWND, LPOLESTR text, LPOLESTR, DWORD type, LPOLESTR, DWORD,
                                      LRESULT* result) {
  *result = message_(text ? text : L"", type);
  return S_OK;
}

STDMETHODIMP BrowserSite::AmbientProperties::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *object = this;
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP BrowserSite::AmbientProperties::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

// Images, video and background sounds load, and nothing is blocked.
STDMETHODIMP BrowserSite::AmbientProperties::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*,
                                                    VARIANT* result, EXCEPINFO*, UINT*) {
  // Only the download-control property is answered; any other ambient property, or a call without
  // a result slot, gets DISP_E_MEMBERNOTFOUND, so the control uses its default.
  if (id != DISPID_AMBIENT_DLCONTROL || !result) return DISP_E_MEMBERNOTFOUND;
  VariantInit(result);
  result->vt = VT_I4;
  // Only these three download flags are set; every other DLCTL bit is left clear.
  result->lVal = DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS;
  return S_OK;
}

}  // namespace platform::win32
