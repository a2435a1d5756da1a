#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "settings/unFunction.h"
#include "settings/unSetup.h"
#include "shell/unMainForm.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

const char* const kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";
const char* const kKey = "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]\r\n";

// The dialog as the program creates it, with message boxes answered by the test.
class SetupDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ =
        fs::temp_directory_path() /
        ("quovasta-setup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(config_);
    fs::create_directories(config_);
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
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
    fmSetup = nullptr;
    SetMessageBoxHook(nullptr);
    fs::remove_all(config_);
  }

  fs::path Hive() const { return config_ / "quovasta" / "HKEY_CURRENT_USER.reg"; }

  void PlantHive(const std::string& bytes) {
    fs::create_directories(Hive().parent_path());
    fs::permissions(Hive().parent_path(), fs::perms::owner_all);
    std::ofstream(Hive(), std::ios::binary) << bytes;
  }

  std::string HiveBytes() const {
    std::ifstream in(Hive(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  void CreateDialog() { Application->CreateForm(fmSetup); }

  fs::path config_;
  std::vector<std::string> boxes_;

 private:
  std::unique_ptr<TApplication> app_;
};

TEST_F(SetupDialog, FieldsShowTheStoredValuesOrTheDefaults) {
  const struct {
    std::string hive;
    std::string name;
    std::string url;
  } cases[] = {
      {"", "", "http://"},
      {std::string(kHeader) + kKey + "\"QuovastaName\"=\"  Brenvale商店 \"\r\n" +
           "\"QuovastaUrl\"=\"https://shop.brenvale.example/erp\"\r\n",
       "  Brenvale商店 ", "https://shop.brenvale.example/erp"},
      {std::string(kHeader) + kKey + "\"QuovastaName\"=\"   \"\r\n\"QuovastaUrl\"=\"\"\r\n", "",
       "http://"},
  };
  for (const auto& c : cases) {
    fs::remove_all(config_ / "quovasta");
    if (!c.hive.empty()) PlantHive(c.hive);
    fmSetup = nullptr;
    CreateDialog();
    EXPECT_EQ(fmSetup->Edit1.Text(), c.name);
    EXPECT_EQ(fmSetup->Edit2.Text(), c.url);
    EXPECT_TRUE(boxes_.empty());
  }
}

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
    EXPECT_EQ(boxes_, std::vector<std::string>{"提示|" + c.prompt + "|64"}) << c.name << c.url;
    EXPECT_FALSE(Application->Terminated());
  }
  // Only the key that the dialog's creation opened is stored: no value.
  EXPECT_EQ(ReadSetting("QuovastaName", "none"), "none");
  EXPECT_EQ(ReadSetting("QuovastaUrl", "none"), "none");
}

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

TEST_F(SetupDialog, RegistryErrorsShowTheErrorBoxAndNothingClaimsSuccess) {
  const std::string damaged = "this is not a registry file\n";
  PlantHive(damaged);
  CreateDialog();
  // Reading yields the defaults without a word when the key cannot be opened.
  EXPECT_EQ(fmSetup->Edit2.Text(), "http://");
  fmSetup->Edit1.SetText("Shop");
  fmSetup->Edit2.SetText("http://shop.brenvale.example");
  fmSetup->BitBtn1.Click();
  EXPECT_EQ(boxes_, std::vector<std::string>{"Quovasta|Failed to set data for 'QuovastaName'|16"});
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(HiveBytes(), damaged);
}

TEST_F(SetupDialog, AnUnreadableNameLeavesBothFieldsEmpty) {
  PlantHive(std::string(kHeader) + kKey + "\"QuovastaName\"=dword:00000001\r\n" +
            "\"QuovastaUrl\"=\"http://shop.brenvale.example\"\r\n");
  CreateDialog();
  EXPECT_EQ(boxes_, std::vector<std::string>{"Quovasta|Invalid data type for 'QuovastaName'|16"});
  EXPECT_EQ(fmSetup->Edit1.Text(), "");
  EXPECT_EQ(fmSetup->Edit2.Text(), "");
}

TEST_F(SetupDialog, CancelHidesTheDialogWithResultCancelAndStoresNothing) {
  CreateDialog();
  TTimer user(*fmSetup, "user");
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
