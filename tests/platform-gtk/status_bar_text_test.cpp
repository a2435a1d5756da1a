/*
 * Starts the application with a one-entry argument list, shows the main form and pumps GTK events
 * until its window is mapped, so every allocation is final before anything is measured. It then
 * checks that the screen resolution is 96 dpi times GDK_DPI_SCALE (1 when unset). Each of the
 * three status bar panels must have its designed width scaled by that resolution, room for its
 * natural size, and unellipsized text.
 */
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <cmath>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/gtk/FormImpl.h"
#include "shell/unMainForm.h"

using namespace platform;

TEST(StatusBar, EveryPanelTextFitsItsPanel) {
  int argc = 1;
  char* args[] = {const_cast<char*>("status_bar_text_test"), nullptr};
  char** argv = args;
  TApplication application(argc, argv);
  Application->Initialize();
  Application->CreateForm(fmMainForm);
  fmMainForm->Show();
  while (Gtk::Main::events_pending() || !fmMainForm->impl().window->get_mapped()) {
    Gtk::Main::iteration();
  }

  const double dpi = Gdk::Screen::get_default()->get_resolution();
  const char* scale = std::getenv("GDK_DPI_SCALE");
  EXPECT_DOUBLE_EQ(dpi, 96.0 * (scale ? std::atof(scale) : 1.0));
  const int designed[] = {68, 200, 160};
  for (int i = 0; i < 3; ++i) {
    Gtk::Label* panel = nullptr;
    fmMainForm->impl().builder->get_widget("StatusBar1Panel" + std::to_string(i), panel);
    ASSERT_NE(panel, nullptr);
    int minimum = 0;
    int natural = 0;
    panel->get_preferred_width(minimum, natural);
    // With GDK_DPI_SCALE at 1.5 the resolution is 144, so panel 1 must be allocated 200 × 144 / 96
    // = 300 px.
    EXPECT_EQ(panel->get_allocated_width(), std::lround(designed[i] * dpi / 96.0)) << i;
    EXPECT_LE(natural, panel->get_allocated_width()) << panel->get_text();
    panel->get_preferred_height(minimum, natural);
    EXPECT_LE(natural, panel->get_allocated_height()) << panel->get_text();
    EXPECT_FALSE(panel->get_layout()->is_ellipsized());
  }
}
