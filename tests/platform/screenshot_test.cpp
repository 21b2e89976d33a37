// A picture of every dialog template, written into the build folder so that a
// person can check the layout and that the Japanese texts show without missing
// glyphs. Only a backend that draws (win32) can take them.
#include <string>

#include "dialog_fixture.h"

namespace {

class ScreenshotTest : public ProbeTest {};

TEST_F(ScreenshotTest, EveryTemplate) {
    const UINT templates[] = {IDD_POSTLIST_PROPERTIES, IDD_POSTTYPE_MANAGER,   IDD_ADD_POSTTYPE,
                              IDD_ADD_FILTER_CATEGORY, IDD_TAXONOMY_MANAGER,   IDD_ADD_TAXONOMY,
                              IDD_WIDGETAREA_PROPERTIES, IDD_LOGINBUTTON_PROPERTIES, IDD_ADD_CATEGORY};
    for (UINT id : templates) {
        ProbeDialog& dlg = open(id);
        const std::string path = std::string(ZOWP_SCREENSHOT_DIR) + "/dialog-" + std::to_string(id) + ".png";
        if (!zo::testing::saveScreenshot(dlg, path)) GTEST_SKIP() << "this backend draws nothing";
        TearDown();
    }
}

}  // namespace
