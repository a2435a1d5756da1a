/*
 * Fetches a file the browser control would have downloaded, on a worker thread, once a save path
 * is known, and reports a failed fetch back on a GUI thread. SaveTo starts a detached thread that
 * downloads the URL straight to the path. On failure that thread allocates a Failure and posts it
 * to a hidden message-only window, whose procedure takes ownership, frees it and shows a message
 * box. The report window is created on the first SaveTo call, on the calling thread, so failure
 * boxes appear on that thread.
 */
#include "platform/win32/BrowserDownload.h"

#include <windows.h>

#include <urlmon.h>

#include <filesystem>
#include <thread>

#include "platform/Dialogs.h"
#include "platform/browser/Texts.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

namespace text = browser::text;

// Private message whose lParam carries a heap-allocated Failure; WM_APP + 2 keeps it apart from
// system messages and from the view's WM_APP + 3.
constexpr UINT kFetchFailed = WM_APP + 2;

struct Failure {
  std::string name;
  std::string reason;
};

// The fetch runs beside the message loop and reports back to a window of the GUI thread, which
// tells the user when it failed.
LRESULT CALLBACK ReportProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kFetchFailed) return DefWindowProcW(window, message, wParam, lParam);
  // Takes ownership of the Failure the worker thread allocated, so it is freed once the box has
  // been closed.
  std::unique_ptr<Failure> failure(reinterpret_cast<Failure*>(lParam));
  ShowMessageBox(text::DownloadFailed(failure->name, failure->reason), text::kDownloadedFile,
                 mbOK | mbIconStop);
  return 0;
}

HWND ReportWindow() {
  // A function-local static, so the class is registered and the window created only on the first
  // call; HWND_MESSAGE makes a message-only window that is never shown and only receives posts.
  static HWND window = [] {
    WNDCLASSEXW reports{};
    reports.cbSize = sizeof reports;
    reports.lpfnWndProc = ReportProc;
    reports.hInstance = GetModuleHandleW(nullptr);
    reports.lpszClassName = L"QuovastaDownloadReports";
    RegisterClassExW(&reports);
    return CreateWindowExW(0, reports.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           reports.hInstance, nullptr);
  }();
  return window;
}

class FetchedDownload : public layer::Download {
 public:
  explicit FetchedDownload(std::string url) : url_(std::move(url)) {}

  void SaveTo(const std::string& path) override {
    // The URL and path are copied into the detached thread, which may outlive this object; the
    // report window is looked up here, on the calling thread, not on the worker.
    std::thread([url = Wide(url_), path, reports = ReportWindow()] {
      // URLDownloadToFileW needs COM on the calling thread; CoUninitialize balances it before the
      // result is examined.
      CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      const HRESULT result =
          URLDownloadToFileW(nullptr, url.c_str(), Wide(path).c_str(), 0, nullptr);
      CoUninitialize();
      if (FAILED(result)) {
        const std::string name = std::filesystem::u8path(path).filename().u8string();
        // Only a failed or timed-out connection is reported as a broken connection; every other
        // failure, an unwritable path among them, is reported as a place that cannot be written.
        const char* reason = result == INET_E_CANNOT_CONNECT || result == INET_E_CONNECTION_TIMEOUT
                                 ? text::kConnectionBroke
                                 : text::kCannotWriteThere;
        // Ownership of the Failure passes to ReportProc, which deletes it.
        PostMessageW(reports, kFetchFailed, 0, reinterpret_cast<LPARAM>(new Failure{name, reason}));
      }
    }).detach();
  }

  // Nothing is fetched before the user has said where the file goes.
  void Cancel() override {}

 private:
  std::string url_;
};

}  // namespace

std::shared_ptr<layer::Download> DownloadFrom(const std::string& url) {
  return std::make_shared<FetchedDownload>(url);
}

}  // namespace platform::win32
