// A browser engine that only writes down what the rules ask of it, so that the rules can be
// tried without a display: a view, and the desktop around it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformLayer.h"

class FakeView : public platform::layer::BrowserView {
 public:
  void PlaceIn(platform::layer::FormWindow&, const std::string&) override {}
  bool Load(const std::string& url) override {
    loads.push_back(url);
    return refuseLoads.empty() || url != refuseLoads;
  }
  std::string Url() const override { return loads.empty() ? "" : loads.back(); }
  void ShowHtml(const std::string& html, const std::string& url) override {
    shownHtml = html;
    shownFor = url;
  }
  void Reload() override { actions.push_back("reload"); }
  void GoBack() override { actions.push_back("back"); }
  void GoForward() override { actions.push_back("forward"); }
  double ZoomLevel() const override { return zoom; }
  void SetZoomLevel(double level) override { zoom = level; }
  void OpenFindBar() override { actions.push_back("find"); }
  void Print() override { actions.push_back("print"); }

  std::string refuseLoads;
  std::vector<std::string> loads;
  std::vector<std::string> actions;
  double zoom = 1.0;
  std::string shownHtml;
  std::string shownFor;
};

class FakeDownload : public platform::layer::Download {
 public:
  void SaveTo(const std::string& path) override { savedTo = path; }
  void Cancel() override { cancelled = true; }

  std::string savedTo;
  bool cancelled = false;
};

class FakeHost : public platform::layer::BrowserHost {
 public:
  void OpenWithDefaultApplication(const std::string& uri, std::function<void()> failed) override {
    launched.push_back(uri);
    if (launchFails) failed();
  }
  platform::layer::PageDialogAnswer ShowPageDialog(
      platform::layer::BrowserView&, const platform::layer::PageDialog& dialog) override {
    dialogs.push_back(dialog);
    return answer;
  }
  std::string DownloadFolder() override { return folder; }
  void AskWhereToSave(const platform::layer::SaveQuestion& question,
                      std::function<void(const std::string& path)> reply) override {
    questions.push_back(question);
    reply(saveAnswer);
  }

  bool launchFails = false;
  std::vector<std::string> launched;
  std::vector<platform::layer::PageDialog> dialogs;
  platform::layer::PageDialogAnswer answer;
  std::string folder;
  std::vector<platform::layer::SaveQuestion> questions;
  std::string saveAnswer;
};
