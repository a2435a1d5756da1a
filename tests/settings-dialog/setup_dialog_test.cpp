/*
 * Tests the settings dialog over an empty store made for each test, with every message box
 * recorded into boxes_ as caption|text|flags and answered with OK. Each test plants stored values
 * first, then creates the dialog, since the fields are checked right after creation. It then sets
 * the fields, clicks BitBtn1 or BitBtn2, and checks the boxes shown, whether the application is
 * terminated, and what ReadSetting reads back. TearDown drops the application and clears fmSetup
 * before it discards the store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "settings/unFunction.h"
#include "settings/unSetup.h"
#include "shell/unMainForm.h"

using namespace platform;

namespace {

const char* const kKey = "Software\\Vozod\\Ruzov\\2v3a5v7e9";

// A string value as the registry stores it: UTF-16LE with its terminating NUL.
std::string StoredText(const std::u16string& text) {
  std::string bytes;
  // Appending u'\0' gives the terminator as two zero bytes; "Ab" becomes the six bytes
  // 'A',0,'b',0,0,0.
  for (const char16_t unit : text + u'\0') {
    // The low byte goes first, as little-endian order requires.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The dialog as the program creates it, over an empty store of its own, with message boxes
// answered by the test.
class SetupDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    store_fixture::UseEmptyStore();
    // Boxes are answered without showing, so a test can assert the exact sequence, e.g.
    // "提示|公司名称不能为空|64".
    SetMessageBoxHook([this](const std::string& text, const std::string& caption, int flags) {
      boxes_.push_back(caption + "|" + text + "|" + std::to_string(flags));
      return idOK;
    });
    app_ = std::make_unique<TApplication>();
    Application->SetTitle("Quovasta");
    Application->CreateForm(fmMainForm);
  }

  void TearDown() override {
    app_.reset();
    // Cleared so that the next test's CreateDialog starts, like the loops below, with fmSetup
    // null.
    fmSetup = nullptr;
    SetMessageBoxHook(nullptr);
    store_fixture::DiscardStore();
  }

  void CreateDialog() { Application->CreateForm(fmSetup); }

  std::vector<std::string> boxes_;

 private:
  std::unique_ptr<TApplication> app_;
};

TEST_F(SetupDialog, FieldsShowTheStoredValuesOrTheDefaults) {
  const struct {
    std::optional<std::u16string> storedName;
    std::optional<std::u16string> storedUrl;
    std::string name;
    std::string url;
  } cases[] = {
      {std::nullopt, std::nullopt, "", "http://"},
      {u"  Brenvale商店 ", u"https://shop.brenvale.example/erp", "  Brenvale商店 ",
       "https://shop.brenvale.example/erp"},
      {u"   ", u"", "", "http://"},
  };
  for (const auto& c : cases) {
    // A fresh store per case, so a value planted by the previous case cannot show here.
    store_fixture::DiscardStore();
    store_fixture::UseEmptyStore();
    if (c.storedName) {
      store_fixture::PlantValue(kKey, "QuovastaName", store_fixture::kRegSz,
                                StoredText(*c.storedName));
    }
    if (c.storedUrl) {
      store_fixture::PlantValue(kKey, "QuovastaUrl", store_fixture::kRegSz,
                                StoredText(*c.storedUrl));
    }
    fmSetup = nullptr;
    CreateDialog();
    EXPECT_EQ(fmSetup->Edit1.Text(), c.name);
    EXPECT_EQ(fmSetup->Edit2.Text(), c.url);
    EXPECT_TRUE(boxes_.empty());
  }
}

// The first two cases show the name is checked before the URL; the rest show a URL is refused
// unless it holds "brenvale.example", with case counting.
TEST_F(SetupDialog, OkChecksTheFieldsInOrderBeforeStoring) {
  const struct {
    std::string name;
    std::string url;
    std::string prompt;
  } refused[] = {
      {"", "http://demo.brenvale.example", "公司名称不能为空"},
      {"", "http://", "公司名称不能为空"},
      {"Shop", "http://", "进销存地址错误"},
      {"Shop", "http://shop.example.com", "进销存地址错误"},
      {"Shop", "http://SHOP.BRENVALE.EXAMPLE", "进销存地址错误"},
      {"Shop", "http://Brenvale.example", "进销存地址错误"},
  };
  CreateDialog();
  for (const auto& c : refused) {
    boxes_.clear();
    fmSetup->Edit1.SetText(c.name);
    fmSetup->Edit2.SetText(c.url);
    fmSetup->BitBtn1.Click();
    // Exactly one prompt per click, and the program keeps running after a refusal.
    EXPECT_EQ(boxes_, std::vector<std::string>{"提示|" + c.prompt + "|64"}) << c.name << c.url;
    EXPECT_FALSE(Application->Terminated());
  }
  // Only the key that the dialog's creation opened is stored: no value.
  EXPECT_EQ(ReadSetting("QuovastaName", "none"), "none");
  EXPECT_EQ(ReadSetting("QuovastaUrl", "none"), "none");
}

// A blank name is accepted yet reads back as ReadSetting's default, and the URL is stored exactly
// as typed, even without a scheme or with the domain only in its path.
TEST_F(SetupDialog, AcceptedValuesAreStoredAndTheProgramEnds) {
  const struct {
    std::string name;
    std::string url;
    std::string nameReadBack;
  } accepted[] = {
      {"Brenvale商店", "http://shop.brenvale.example", "Brenvale商店"},
      {"   ", "brenvale.example", "(default)"},
      {"Shop", "see http://elsewhere.test/brenvale.example/x", "Shop"},
  };
  for (const auto& c : accepted) {
    fmSetup = nullptr;
    CreateDialog();
    boxes_.clear();
    fmSetup->Edit1.SetText(c.name);
    fmSetup->Edit2.SetText(c.url);
    fmSetup->BitBtn1.Click();
    EXPECT_EQ(boxes_, std::vector<std::string>{"提示|设置成功，重新运行程序！|64"});
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(ReadSetting("QuovastaName", "(default)"), c.nameReadBack);
    EXPECT_EQ(ReadSetting("QuovastaUrl", "http://"), c.url);
  }
}

// The write fails at QuovastaName, the first value written, with only the error box shown and no
// success box.
TEST_F(SetupDialog, RegistryErrorsShowTheErrorBoxAndNothingClaimsSuccess) {
  store_fixture::BreakStore();
  CreateDialog();
  // Reading yields the defaults without a word when the key cannot be opened.
  EXPECT_EQ(fmSetup->Edit2.Text(), "http://");
  fmSetup->Edit1.SetText("Shop");
  fmSetup->Edit2.SetText("http://shop.brenvale.example");
  fmSetup->BitBtn1.Click();
  EXPECT_EQ(boxes_, std::vector<std::string>{"Quovasta|Failed to set data for 'QuovastaName'|16"});
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(store_fixture::BrokenStoreUnchanged());
}

TEST_F(SetupDialog, AnUnreadableNameLeavesBothFieldsEmpty) {
  // A DWORD where a string is expected.
  store_fixture::PlantValue(kKey, "QuovastaName", store_fixture::kRegDword,
                            std::string("\x01\0\0\0", 4));
  store_fixture::PlantValue(kKey, "QuovastaUrl", store_fixture::kRegSz,
                            StoredText(u"http://shop.brenvale.example"));
  CreateDialog();
  EXPECT_EQ(boxes_, std::vector<std::string>{"Quovasta|Invalid data type for 'QuovastaName'|16"});
  // The URL field stays empty too, although a valid URL is stored, so reading stops at the
  // unreadable name.
  EXPECT_EQ(fmSetup->Edit1.Text(), "");
  EXPECT_EQ(fmSetup->Edit2.Text(), "");
}

TEST_F(SetupDialog, CancelHidesTheDialogWithResultCancelAndStoresNothing) {
  CreateDialog();
  TTimer user(*fmSetup, "user");
  // The timer fires inside ShowModal's loop; stopping it first makes it click Cancel only once.
  user.OnTimer = [&] {
    user.Stop();
    fmSetup->Edit1.SetText("kept for the next opening");
    fmSetup->BitBtn2.Click();
  };
  user.Start(50);
  EXPECT_EQ(fmSetup->ShowModal(), mrCancel);
  EXPECT_FALSE(fmSetup->Visible());
  EXPECT_EQ(fmSetup->Edit1.Text(), "kept for the next opening");
  EXPECT_EQ(ReadSetting("QuovastaName", "none"), "none");
}

}  // namespace
