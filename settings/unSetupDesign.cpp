// The settings dialog as designed: two labelled fields on a bevelled panel, the hint, OK and
// Cancel.
#include "platform/FormDesign.h"
#include "settings/unSetup.h"

using namespace platform;

namespace {

TControlDesign Control(const char* name, TControlKind kind, TRect bounds, const char* caption,
                       int tabOrder, const char* parent = "") {
  TControlDesign control;
  control.Name = name;
  control.Kind = kind;
  control.Bounds = bounds;
  control.Caption = caption;
  control.TabOrder = tabOrder;
  control.Parent = parent;
  return control;
}

// A label names its field, for screen readers.
TControlDesign Labelling(TControlDesign label, const char* field) {
  label.FocusControl = field;
  return label;
}

// The fields, their labels and the hint are set in the Chinese face the dialog was drawn with.
TControlDesign InSongTi(TControlDesign control, TFontCharset charset = TFontCharset::fcAnsi,
                        TColor colour = clWindowText) {
  control.ParentFont = false;
  control.Font = {"宋体", -13, colour, charset};
  return control;
}

}  // namespace

const TFormDesign& SetupDesign() {
  static const TFormDesign design = [] {
    TFormDesign form;
    form.Name = "unSetup";
    form.Caption = "系统设置";
    form.Left = 337;
    form.Top = 281;
    // 394 x 180 with the window's frame.
    form.ClientWidth = 386;
    form.ClientHeight = 146;
    form.Position = TPosition::poDesktopCenter;

    TControlDesign ok = Control("BitBtn1", TControlKind::ckBitBtn, {214, 109, 75, 25}, "确定", 0);
    ok.Glyph = TGlyph::glOK;
    TControlDesign cancel =
        Control("BitBtn2", TControlKind::ckBitBtn, {295, 109, 75, 25}, "取消", 1);
    cancel.Glyph = TGlyph::glIgnore;
    TControlDesign panel = Control("Panel1", TControlKind::ckPanel, {8, 16, 370, 81}, "", 2);
    panel.BevelInner = TBevel::bvRaised;
    panel.BevelOuter = TBevel::bvLowered;
    form.Controls = {
        ok,
        cancel,
        panel,
        InSongTi(Control("Edit1", TControlKind::ckEdit, {86, 16, 272, 21}, "", 0, "Panel1")),
        InSongTi(Labelling(
            Control("Label1", TControlKind::ckLabel, {24, 19, 70, 13}, "公司名称：", -1, "Panel1"),
            "Edit1")),
        InSongTi(Labelling(Control("Label2", TControlKind::ckLabel, {11, 50, 82, 13},
                                   "进销存网址：", -1, "Panel1"),
                           "Edit2")),
        InSongTi(Control("Edit2", TControlKind::ckEdit, {86, 46, 272, 21}, "", 1, "Panel1")),
        InSongTi(Control("Label3", TControlKind::ckLabel, {13, 114, 187, 13},
                         "提示：双击状态栏设置进销存。", -1),
                 TFontCharset::fcGB2312, clRed),
    };
    return form;
  }();
  return design;
}
