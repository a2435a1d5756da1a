/*
 * Shows the main form, then the setup dialog, each after pumping GTK events until its window is
 * mapped, and checks that every measured text fits the bounds the design gives it. Status bar
 * panels come from gtk::StatusPanelOf, and their designed widths are scaled by the screen's
 * resolution over 96. Setup dialog widgets are looked up by name with gtk::WidgetOf and compared
 * with their designed pixel sizes as they stand.
 */
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <cmath>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/gtk/FormWindow.h"
#include "settings/unSetup.h"
#include "shell/unMainForm.h"

using namespace platform;

TEST(StatusBar, EveryPanelTextFitsItsPanel) {
  TApplication application;
  Application->Initialize();
  Application->CreateForm(fmMainForm);
  fmMainForm->Show();
  while (Gtk::Main::events_pending() || !gtk::WindowOf(*fmMainForm).get_mapped()) {
    Gtk::Main::iteration();
  }

  const double dpi = Gdk::Screen::get_default()->get_resolution();
  const char* scale = std::getenv("GDK_DPI_SCALE");
  EXPECT_DOUBLE_EQ(dpi, 96.0 * (scale ? std::atof(scale) : 1.0));
  const int designed[] = {68, 200, 160};
  for (int i = 0; i < 3; ++i) {
    Gtk::Label* panel = &gtk::StatusPanelOf(*fmMainForm, "StatusBar1", i);
    int minimum = 0;
    int natural = 0;
    panel->get_preferred_width(minimum, natural);
    // At 120 dpi, panel 0's 68 px becomes std::lround(68 × 120 / 96) = 85.
    EXPECT_EQ(panel->get_allocated_width(), std::lround(designed[i] * dpi / 96.0)) << i;
    EXPECT_LE(natural, panel->get_allocated_width()) << panel->get_text();
    panel->get_preferred_height(minimum, natural);
    EXPECT_LE(natural, panel->get_allocated_height()) << panel->get_text();
    EXPECT_FALSE(panel->get_layout()->is_ellipsized());
  }
}

TEST(SetupDialog, EveryTextFitsItsDesignedBounds) {
  TApplication application;
  Application->Initialize();
  Application->CreateForm(fmMainForm);
  Application->CreateForm(fmSetup);
  fmSetup->Show();
  while (Gtk::Main::events_pending() || !gtk::WindowOf(*fmSetup).get_mapped()) {
    Gtk::Main::iteration();
  }
  // Designed width and height in pixels of each checked widget, compared below without any
  // resolution scaling.
  const struct {
    const char* name;
    int width;
    int height;
  } designed[] = {
      {"Label1", 70, 13},  {"Label2", 82, 13}, {"Label3", 187, 13}, {"BitBtn1", 75, 25},
      {"BitBtn2", 75, 25}, {"Edit1", 272, 21}, {"Edit2", 272, 21},
  };
  for (const auto& d : designed) {
    Gtk::Widget* widget = &gtk::WidgetOf(*fmSetup, d.name);
    int minimum = 0;
    int natural = 0;
    widget->get_preferred_width(minimum, natural);
    // A widget fails if its text asks for more than the designed width, or if it was allocated any
    // other width than the design's.
    EXPECT_LE(natural, d.width) << d.name;
    EXPECT_EQ(widget->get_allocated_width(), d.width) << d.name;
    // A line of 13 px text needs a little more than 13 px; what matters is that nothing clips it.
    if (auto* label = dynamic_cast<Gtk::Label*>(widget)) {
      int textWidth = 0;
      int textHeight = 0;
      label->get_layout()->get_pixel_size(textWidth, textHeight);
      EXPECT_LE(textHeight, label->get_allocated_height()) << d.name;
      // Labels get 5 px over the design, so a 13 px label passes with text up to 18 px tall.
      EXPECT_LE(textHeight, d.height + 5) << d.name;
    } else {
      // Buttons and entries must ask for no more than their designed height.
      widget->get_preferred_height(minimum, natural);
      EXPECT_LE(natural, d.height) << d.name;
    }
  }
}
