/*
 * Provides the Windows side of the browser's host services: opening an address in its default
 * application, forwarding a page's dialog to its view, OK/Cancel questions, the download folder
 * and a save dialog. TheBrowserHost hands out one function-local static Win32BrowserHost, so every
 * caller shares the same host. Ask and AskWhereToSave show modal system dialogs and call their
 * callback before returning.
 */
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <filesystem>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/PlatformLayer.h"
#include "platform/browser/Texts.h"
#include "platform/win32/BrowserView.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/WideText.h"

namespace platform::win32 {

namespace {

namespace text = browser::text;

// Returns the folder's path as UTF-8, or an empty string when the lookup fails; the buffer is
// freed either way, and CoTaskMemFree accepts null.
std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = Narrow(path);
  CoTaskMemFree(path);
  return folder;
}

class Win32BrowserHost : public layer::BrowserHost {
 public:
  void OpenWithDefaultApplication(const std::string& uri, std::function<void()> failed) override {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", Wide(uri).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a value above 32 on success; 32 or below is an error, reported only
    // when a failure callback was given.
    if (result <= 32 && failed) failed();
  }

  void ShowPageDialog(layer::BrowserView& over, const layer::PageDialog& dialog,
                      std::function<void(const layer::PageDialogAnswer&)> answered) override {
    // Views come from NewBrowserView, which makes win32 BrowserView objects, so this downcast
    // matches the object's real type.
    static_cast<BrowserView&>(over).OpenDialog(dialog, std::move(answered));
  }

  void Ask(const std::string& question, const std::string& caption,
           std::function<void(bool ok)> answered) override {
    answered(ShowMessageBox(question, caption, mbOKCancel | mbIconInformation) == idOK);
  }

  std::string DownloadFolder() override {
    const std::string downloads = KnownFolder(FOLDERID_Downloads);
    // Falls back to the user's profile folder when the Downloads folder cannot be found; when both
    // lookups fail the result is an empty string.
    return downloads.empty() ? KnownFolder(FOLDERID_Profile) : downloads;
  }

  // The system's own question before replacing a file would come in the desktop's language; the
  // rules ask theirs, and a refusal asks for another place.
  void AskWhereToSave(const layer::SaveQuestion& question,
                      std::function<void(const std::string& path)> answer) override {
    // 32768 wide characters holds the longest extended path; the buffer starts as the proposed
    // name, cut short to keep the terminating zero, and GetSaveFileNameW writes the chosen path
    // back into it.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring name = Wide(question.name);
    name.copy(file.data(), std::min(name.size(), file.size() - 1));
    const std::wstring folder = Wide(question.folder);
    const std::wstring title = Wide(question.title);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = OwnerWindow();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = title.c_str();
    // OFN_OVERWRITEPROMPT is left out because an existing file is checked below with the rules'
    // own question; OFN_NOCHANGEDIR keeps the process's current directory unchanged.
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    // A new file, or an existing one the rules allow to replace, ends the loop; a refused
    // replacement reopens the dialog with the chosen path still in the buffer.
    while (GetSaveFileNameW(&dialog)) {
      const std::string path = Narrow(file.data());
      // An error while checking treats the path as not existing, so it is answered without the
      // replace question.
      std::error_code ignored;
      if (!std::filesystem::exists(std::filesystem::u8path(path), ignored) ||
          question.mayReplace(path)) {
        answer(path);
        return;
      }
    }
    // Cancel or a dialog error answers with an empty path.
    answer("");
  }
};

}  // namespace

}  // namespace platform::win32

namespace platform::layer {

// Created on the first call and shared for the rest of the program.
BrowserHost& TheBrowserHost() {
  static win32::Win32BrowserHost host;
  return host;
}

}  // namespace platform::layer
