/*
 * Runs the layer check script on small source trees and checks its exit code and what it prints.
 * Write puts a file under src in a temporary folder, and RunCheck writes the list of permitted
 * crossings beside it and starts the script. The tree lives through a whole test, so a later run
 * sees the earlier files as well, unless Write has replaced them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CommandRun.h"
#include "TempFolder.h"

namespace Vexo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kScript = std::string(VEXO_TESTS_DIR) + "/../tools/check-layers.sh";

using CheckRun = Testing::CommandRun;

// Runs the include check over `src` with `crossings` as its list of includes let through.
CheckRun RunCheck(const Testing::TempFolder& tree, const std::string& crossings) {
    {
        // The stream is a temporary that closes at the semicolon, so the list is complete on disk
        // before the script reads it.
        std::ofstream(tree / "crossings.txt") << "# let through\n" << crossings;
    }
    // Errors are merged into the output, so the tests find a message on either stream. The paths
    // stand in single quotes and must not contain one.
    return Testing::RunCommand("sh '" + kScript + "' '" + (tree / "src") + "' '" + (tree / "crossings.txt") + "' 2>&1");
}

void Write(const Testing::TempFolder& tree, const std::string& file, const std::string& text) {
    const std::filesystem::path path = tree / ("src/" + file);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(CheckLayers, DownwardIncludesPassAndAnUpwardOneFailsNamingFileAndHeader) {
    Testing::TempFolder tree("vexo-layers");
    Write(tree, "platform/Engine.h", "#include <vector>\n");
    // core/Other.h is never created, yet the tree passes: the check goes by the include line, not
    // by whether the header exists.
    Write(tree, "core/SlotSymbol.h", "#include \"platform/Engine.h\"\n#include \"core/Other.h\"\n");
    Write(tree, "wins/WinShow.cpp", "#include \"core/SlotSymbol.h\"\n");
    EXPECT_EQ(RunCheck(tree, "").exitCode, 0);

    // Spaces before and after the # are legal C++, so such an include must be caught too.
    Write(tree, "core/SlotSymbol.cpp", "  #  include \"wins/WinShow.h\"\n");
    const CheckRun up = RunCheck(tree, "");
    EXPECT_EQ(up.exitCode, 1);
    EXPECT_THAT(up.out, HasSubstr("src/core/SlotSymbol.cpp includes wins/WinShow.h"));
}

TEST(CheckLayers, ListedCrossingsPassOnlyWhileTheyStandAndAnUnknownFolderFails) {
    Testing::TempFolder tree("vexo-layers");
    Write(tree, "core/SlotController.cpp", "#include \"player/SlotPlayer.h\"\n");
    const CheckRun listed = RunCheck(tree, "core/SlotController.cpp player/SlotPlayer.h\n");
    EXPECT_EQ(listed.exitCode, 0) << listed.out;

    // Overwrites the file, so the listed crossing no longer matches an include. That alone fails
    // the check, although no include points upward any more.
    Write(tree, "core/SlotController.cpp", "#include \"core/SlotSymbol.h\"\n");
    const CheckRun gone = RunCheck(tree, "core/SlotController.cpp player/SlotPlayer.h\n");
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_THAT(gone.out, HasSubstr("no longer included"));

    Write(tree, "extras/Thing.cpp", "#include \"core/SlotSymbol.h\"\n");
    // The list is empty here, so the only thing left to report is the unknown folder.
    const CheckRun unknown = RunCheck(tree, "");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_THAT(unknown.out, HasSubstr("src/extras/ has no place in the layers"));
    EXPECT_THAT(unknown.out, Not(HasSubstr("core/SlotController.cpp")));
}

} // namespace
} // namespace Vexo
