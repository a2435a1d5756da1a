// The settings dialog as the layer makes it from the program's template: every control of the
// design, where the design puts it, in its font and its tab order, and the dialog's keys.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "platform/win32/FormWindow.h"
#include "settings/unSetup.h"
#include "shell/unMainForm.h"

using namespace platform;

namespace {

// Window class name, cut to 63 characters.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Converts UTF-8 to UTF-16 through a fixed buffer, so any text over 255 characters is cut.
std::wstring Wide(const std::string& text) {
  wchar_t wide[256] = {};
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide, 256);
  return wide;
}

// Converts a 96-dpi design value to the window's dpi; at 120 dpi a width of 272 becomes 340.
int Scaled(int designed, HWND window) {
  return MulDiv(designed, static_cast<int>(GetDpiForWindow(window)), 96);
}

// Creates the main form and then the setup dialog for each test; answer_ is idOK, so any recorded
// box is answered as if its OK button were pressed.
class SettingsTemplate : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    answer_ = idOK;
    Application->CreateForm(fmMainForm);
    Application->CreateForm(fmSetup);
    dialog_ = win32::WindowOf(*fmSetup);
  }
  HWND Control(const std::string& name) { return win32::ControlOf(*fmSetup, name); }
  // Shows the dialog and lets its pending messages run, so focus and layout are in place before a
  // test reads them.
  void ShowAndSettle() {
    fmSetup->Show();
    Application->ProcessMessages();
  }
  // A key as the user presses it, through the message loop.
  void Press(WPARAM key) {
    // An lParam of 1 is a repeat count of one; 0xC0000001 adds the previous-state and transition
    // bits that mark a key release.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
    Application->ProcessMessages();
  }

  HWND dialog_ = nullptr;
};

TEST_F(SettingsTemplate, HoldsEveryControlOfTheDesignWhereTheDesignPutsIt) {
  const TFormDesign& design = SetupDesign();
  EXPECT_EQ(TextOf(dialog_), design.Caption);
  RECT client;
  GetClientRect(dialog_, &client);
  EXPECT_EQ(client.right, Scaled(design.ClientWidth, dialog_));
  EXPECT_EQ(client.bottom, Scaled(design.ClientHeight, dialog_));
  // EnumChildWindows visits every descendant, including the panels' children, so the count shows
  // that the dialog holds exactly the design's controls and nothing more.
  int count = 0;
  EnumChildWindows(
      dialog_, [](HWND, LPARAM counted) { return ++*reinterpret_cast<int*>(counted), TRUE; },
      reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, static_cast<int>(design.Controls.size()));
  for (std::size_t i = 0; i < design.Controls.size(); ++i) {
    const TControlDesign& control = design.Controls[i];
    SCOPED_TRACE(control.Name);
    HWND window = Control(control.Name);
    // Control ids follow the design's order from 100, so the third control has id 102.
    EXPECT_EQ(GetDlgCtrlID(window), 100 + static_cast<int>(i));
    const std::wstring expectedClass = control.Kind == TControlKind::ckBitBtn  ? L"Button"
                                       : control.Kind == TControlKind::ckEdit  ? L"Edit"
                                       : control.Kind == TControlKind::ckLabel ? L"Static"
                                                                               : L"QuovastaPanel";
    EXPECT_EQ(_wcsicmp(ClassOf(window).c_str(), expectedClass.c_str()), 0);
    if (control.Kind != TControlKind::ckEdit) {
      EXPECT_EQ(TextOf(window), control.Caption);
    }
    // A control without a parent name sits directly on the dialog; its bounds are then measured in
    // that parent's client coordinates.
    HWND parent = control.Parent.empty() ? dialog_ : Control(control.Parent);
    EXPECT_EQ(GetParent(window), parent);
    RECT bounds;
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(bounds.left, Scaled(control.Bounds.Left, dialog_));
    EXPECT_EQ(bounds.top, Scaled(control.Bounds.Top, dialog_));
    EXPECT_EQ(bounds.right - bounds.left, Scaled(control.Bounds.Width, dialog_));
    EXPECT_EQ(bounds.bottom - bounds.top, Scaled(control.Bounds.Height, dialog_));
    // A control marked ParentFont must carry the design's form font; any other control carries its
    // own.
    const TFont& font = control.ParentFont ? design.Font : control.Font;
    LOGFONTW face{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof face, &face);
    EXPECT_EQ(std::wstring(face.lfFaceName), Wide(font.Name));
    EXPECT_EQ(face.lfHeight, Scaled(font.Height, dialog_));
  }
}

TEST_F(SettingsTemplate, ButtonsCarryTheirGlyphsForEveryState) {
  for (const char* name : {"BitBtn1", "BitBtn2"}) {
    SCOPED_TRACE(name);
    BUTTON_IMAGELIST glyph{};
    // BCM_GETIMAGELIST fails for a button with no image list, and that failure stops the whole
    // test.
    ASSERT_TRUE(SendMessageW(Control(name), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&glyph)));
    ASSERT_NE(glyph.himl, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(glyph.himl), 6);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(glyph.himl, &width, &height);
    EXPECT_EQ(width, 18);
    EXPECT_EQ(height, 18);
    // Drawn over any background, each state's glyph keeps it around the symbol.
    HDC screen = GetDC(nullptr);
    HDC canvas = CreateCompatibleDC(screen);
    HBITMAP pixels = CreateCompatibleBitmap(screen, 18, 18);
    // The DC's original bitmap is kept so it can be selected back before the new bitmap is
    // deleted, as GDI requires.
    HGDIOBJ before = SelectObject(canvas, pixels);
    const COLORREF background = RGB(0xFF, 0x00, 0xFF);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all = {0, 0, 18, 18};
    for (int state = 0; state < 6; ++state) {
      FillRect(canvas, &all, brush);
      ImageList_Draw(glyph.himl, state, canvas, 0, 0, ILD_NORMAL);
      // For each of the six state images, the corner pixel must show the fill untouched and the
      // centre pixel must not.
      EXPECT_EQ(GetPixel(canvas, 0, 0), background) << state;
      EXPECT_NE(GetPixel(canvas, 9, 9), background) << state;
    }
    DeleteObject(brush);
    SelectObject(canvas, before);
    DeleteObject(pixels);
    DeleteDC(canvas);
    ReleaseDC(nullptr, screen);
  }
}

TEST_F(SettingsTemplate, PaintsWithTheSkinAndTheHintInRed) {
  HDC dc = GetDC(dialog_);
  // Sending WM_CTLCOLORSTATIC as the system would lets the test read the text colour the dialog
  // sets on the given DC and the brush it returns.
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(dialog_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(Control("Label3"))));
  EXPECT_EQ(GetTextColor(dc), RGB(0xFF, 0, 0));
  LOGBRUSH face{};
  GetObjectW(brush, sizeof face, &face);
  EXPECT_EQ(face.lbColor, RGB(0xEE, 0xF1, 0xF4));
  // The same DC is reused, so this second check also shows that the red is not left over for
  // Label1.
  SendMessageW(dialog_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(Control("Label1")));
  EXPECT_EQ(GetTextColor(dc), RGB(0x1F, 0x2A, 0x33));
  ReleaseDC(dialog_, dc);
}

TEST_F(SettingsTemplate, TabVisitsTheDesignsOrderFromTheOkButton) {
  ShowAndSettle();
  ASSERT_EQ(GetFocus(), Control("BitBtn1"));
  const std::vector<std::string> order = TabOrder(SetupDesign());
  // The index wraps, so with n controls in the order, the nth tab expects focus back on order[0].
  for (std::size_t i = 1; i <= order.size(); ++i) {
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Control(order[i % order.size()])) << "after " << i << " tabs";
  }
}

TEST_F(SettingsTemplate, EnterPressesOnlyAFocusedButtonAndEscNothing) {
  ShowAndSettle();
  // With Edit1 empty, Enter on the focused OK button puts up the one recorded box.
  fmSetup->Edit1.SetText("");
  Press(VK_RETURN);
  EXPECT_EQ(boxes_, std::vector<std::string>{"公司名称不能为空|64"});
  boxes_.clear();
  for (const char* field : {"Edit1", "Edit2"}) {
    SetFocus(Control(field));
    Press(VK_RETURN);
    Press(VK_ESCAPE);
  }
  SetFocus(Control("BitBtn1"));
  Press(VK_ESCAPE);
  // Enter and Esc in either edit, and Esc on the button, recorded no box and left the dialog open.
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(fmSetup->Visible());
}

TEST_F(SettingsTemplate, TheCloseBoxCancelsAndTheFocusStaysForTheNextOpening) {
  ShowAndSettle();
  SetFocus(Control("Edit2"));
  // Posted before ShowModal, so the modal loop is already running when WM_CLOSE arrives and
  // returns mrCancel.
  PostMessageW(dialog_, WM_CLOSE, 0, 0);
  EXPECT_EQ(fmSetup->ShowModal(), mrCancel);
  EXPECT_FALSE(fmSetup->Visible());
  // Reopening the dialog must restore the focus it had when it closed.
  ShowAndSettle();
  EXPECT_EQ(GetFocus(), Control("Edit2"));
}

}  // namespace
