// Several documents open at once, each in a window of its own: the one in
// front is the one the plug-in works in, and a document brought back to the
// front is as it was left. Driven through the command-line host on the bundled
// examples made by their own scripts (live art drawn, preview shown, saved).
#include <gtest/gtest.h>

#include <string>

#include "example_sessions.h"

namespace host_tests {
namespace {

using DocumentWindowsCli = ExampleSessions;

// Opening a document, or bringing its window to the front, draws nothing of
// it anew: its live art was drawn from its own original image. Before, the
// copy of the image the plug-in keeps was taken for a changed image, and every
// dash, crop-with-image and stipple art of the document was made again: the
// document read as changed (every stamp after) by merely being looked at.
TEST_F(DocumentWindowsCli, ADocumentOpenedOrBroughtToTheFrontIsAsItWas) {
    MakeExample("engrave");
    for (const char* example : {"dash", "crop", "stipple"}) {
        const std::string name = example;
        MakeExample(name);
        const std::string doc = "out/" + name + ".json";
        Session("open " + doc + "; start; save " + name + "-alone.json; preview " + name + "-alone.png", name + "-alone");
        Session("start; open " + doc + "; save " + name + "-opened.json", name + "-opened");
        Session("open-window " + doc + "; start; open-window out/engrave.json; window " + doc + "; save " + name +
                    "-front.json; preview " + name + "-front.png",
                name + "-front");
        const std::string alone = Saved(name + "-alone.json");
        ASSERT_NE(alone.find("\"stampCounter\""), std::string::npos) << name;
        EXPECT_TRUE(Saved(name + "-opened.json") == alone) << name << ": opened after start-up";
        EXPECT_TRUE(Saved(name + "-front.json") == alone) << name << ": brought back to the front";
        EXPECT_TRUE(File(name + "-front.png") == File(name + "-alone.png")) << name;
    }
}

// Two documents with their previews shown: an edit in each, undone in each
// after the other was in front, and closing one, leave each preview as a
// session with that document alone leaves it.
TEST_F(DocumentWindowsCli, EachDocumentKeepsItsOwnPreviewAndUndo) {
    MakeExample("dash");
    MakeExample("stipple");
    Session("open out/dash.json; start; layer Lines; panel-type 14 70; preview dash-edited.png", "dash-alone");
    Session("open out/stipple.json; start; stroke-width Lines 3; preview stipple-edited.png", "stipple-alone");
    Session("open-window out/dash.json; start; open-window out/stipple.json; "
            "window out/dash.json; layer Lines; panel-type 14 70; preview d1.png; "
            "window out/stipple.json; panel-read 14; preview s1.png; stroke-width Lines 3; preview s2.png; "
            "window out/dash.json; undo; preview d2.png; "
            "window out/stipple.json; undo; preview s3.png; close; preview d3.png",
            "both");
    EXPECT_TRUE(File("d1.png") == File("dash-edited.png"));
    EXPECT_TRUE(File("s1.png") == File("out/stipple-preview.png"));
    EXPECT_TRUE(File("s2.png") == File("stipple-edited.png"));
    EXPECT_TRUE(File("d2.png") == File("out/dash-preview.png"));
    EXPECT_TRUE(File("s3.png") == File("out/stipple-preview.png"));
    EXPECT_TRUE(File("d3.png") == File("out/dash-preview.png"));
    const std::string log = File("both.log");
    // The panel shows the document in front: the stipple example's layer has no dash level.
    EXPECT_NE(log.find("panel 14: \"0\""), std::string::npos) << log;
    EXPECT_NE(log.find("undone (0 to undo, 1 to redo)\npreview"), std::string::npos) << log;
    EXPECT_NE(log.find("closed\nin front: out/dash.json"), std::string::npos) << log;
}

// Live art cut in one document and pasted into another: undone in each, the
// first document is as it was, byte for byte (the art given back is not drawn
// anew).
TEST_F(DocumentWindowsCli, ArtCutHerePastedThereAndUndoneInEachIsAsItWas) {
    MakeExample("crop");
    MakeExample("dash");
    for (const char* art : {"Hatch/0", "Shape/0"}) {
        const std::string name = std::string(art).substr(0, 5);
        Session("open-window out/crop.json; start; save " + name + "-before.json; cut " + std::string(art) +
                    "; open-window out/dash.json; layer Original; paste; undo; window " + name +
                    "-before.json; undo; save " + name + "-after.json",
                name);
        EXPECT_TRUE(Saved(name + "-after.json") == Saved(name + "-before.json")) << art;
    }
}

}  // namespace
}  // namespace host_tests
