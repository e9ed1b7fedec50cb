// The spiro blend tool's cursors: every mode's cursor is an image the built
// module carries under the file name its mode gives.
#include <gtest/gtest.h>

#include <string>

#include "effects/spiro_blend_tool.h"
#include "host/module_images.h"
#include "win32/module_files.h"

namespace {

TEST(ToolCursors, EveryModesCursorIsAnImageOfTheModule) {
    // Indexed by mode number, so the order must follow the modes from kBlendToolIdle up to
    // kBlendToolOpen; several modes share a file.
    const char* const kFiles[] = {"cur_select.png",    "cur_awake.png",     "cur_move_node.png", "cur_move_node.png",
                                  "cur_move_node.png", "cur_pen_sub.png",   "cur_pen_add.png",   "cur_move_path.png",
                                  "cur_pen_sub.png",   "cur_pen_add.png",   "cur_move_nodes.png", "cur_dup_nodes.png",
                                  "cur_dup_nodes.png", "cur_pen_open.png"};
    win32_test::ScopedModule module;
    ASSERT_NE(module.get(), nullptr);
    for (int32_t mode = kBlendToolIdle; mode <= kBlendToolOpen; ++mode) {
        std::string file, problem;
        // ResolveModuleImage gives the file name, or on failure a problem text that the message
        // shows.
        ASSERT_TRUE(host::ResolveModuleImage(module.get(), SpiroBlendToolCursor(mode), &file, &problem))
            << "mode " << mode << ": " << problem;
        EXPECT_EQ(file, kFiles[mode]) << "mode " << mode;
    }
    // Modes outside the range, -1 below it and 14 above it, fall back to the idle cursor.
    EXPECT_EQ(SpiroBlendToolCursor(-1), SpiroBlendToolCursor(kBlendToolIdle));
    EXPECT_EQ(SpiroBlendToolCursor(14), SpiroBlendToolCursor(kBlendToolIdle));
}

}  // namespace
