// A browser engine that only writes down what the rules ask of it, so that the rules can be
// tried without a display: a view, and the desktop around it, whose boxes the test answers.
#pragma once

#include <algorithm>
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
  // As a view shows them: the same notice twice is shown once.
  void ShowNotice(const std::string& text) override {
    if (std::find(notices.begin(), notices.end(), text) == notices.end()) notices.push_back(text);
  }

  std::string refuseLoads;
  std::vector<std::string> loads;
  std::vector<std::string> actions;
  std::vector<std::string> notices;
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

// Boxes stay open until the test answers them, oldest first.
class FakeHost : public platform::layer::BrowserHost {
 public:
  void OpenWithDefaultApplication(const std::string& uri, std::function<void()> failed) override {
    launched.push_back(uri);
    if (launchFails) failed();
  }
  void ShowPageDialog(
      platform::layer::BrowserView&, const platform::layer::PageDialog& dialog,
      std::function<void(const platform::layer::PageDialogAnswer&)> answered) override {
    dialogs.push_back(dialog);
    openDialogs.push_back(std::move(answered));
  }
  void Ask(const std::string& text, const std::string& caption,
           std::function<void(bool)> answered) override {
    questions.push_back(caption + "|" + text);
    openQuestions.push_back(std::move(answered));
  }
  std::string DownloadFolder() override { return folder; }
  void AskWhereToSave(const platform::layer::SaveQuestion& question,
                      std::function<void(const std::string& path)> answer) override {
    saveQuestions.push_back(question);
    openSaves.push_back(std::move(answer));
  }

  void AnswerDialog(const platform::layer::PageDialogAnswer& answer) {
    auto answered = Take(openDialogs);
    answered(answer);
  }
  void AnswerQuestion(bool ok) {
    auto answered = Take(openQuestions);
    answered(ok);
  }
  void AnswerSave(const std::string& path) {
    auto answered = Take(openSaves);
    answered(path);
  }

  bool launchFails = false;
  std::vector<std::string> launched;
  std::vector<platform::layer::PageDialog> dialogs;
  std::vector<std::function<void(const platform::layer::PageDialogAnswer&)>> openDialogs;
  std::vector<std::string> questions;
  std::vector<std::function<void(bool)>> openQuestions;
  std::string folder;
  std::vector<platform::layer::SaveQuestion> saveQuestions;
  std::vector<std::function<void(const std::string&)>> openSaves;

 private:
  template <class Callback>
  static Callback Take(std::vector<Callback>& open) {
    Callback first = std::move(open.front());
    open.erase(open.begin());
    return first;
  }
};
