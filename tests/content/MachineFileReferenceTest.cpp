#include "content/MachineFileReference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Vexo {
namespace {

using ::testing::HasSubstr;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The README's settings tables are written from the field tables; `make machine-readme` (which
// runs this test with VEXO_WRITE_README set) rewrites them.
TEST(MachineFileReference, TheReadmeShowsTheFieldTables) {
    const std::string path = std::string(VEXO_DATA_DIR) + "/machines/README.md";
    const std::string readme = Read(path);
    const std::string updated = MachineFileReference::Updated(readme);
    ASSERT_FALSE(updated.empty()) << path << " lacks the markers around its settings tables";
    if (std::getenv("VEXO_WRITE_README")) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << updated;
        return;
    }
    EXPECT_EQ(readme, updated) << path << " is stale: rewrite its settings tables with `make machine-readme`";
}

TEST(MachineFileReference, RowsShowTheDefaultsAndRangesTheLoaderApplies) {
    const std::string text = MachineFileReference::Markdown();
    // Defaults come from the structs, ranges and their clamping from the tables.
    EXPECT_THAT(text, HasSubstr("| `inRotTime` | 0.3 | 0–1, clamped | seconds of the wind-up |"));
    EXPECT_THAT(text, HasSubstr("| `spinStartDelay` | 0 | 0–5 seconds; below 0 clamped |"));
    EXPECT_THAT(text, HasSubstr("| `defLineBet` | 10 | at least 1, clamped, at most `maxLineBet`, clamped |"));
    EXPECT_THAT(text, HasSubstr("| `mini/start` | 10 | at least 0, clamped |"));
    // A section a file writes turns its feature on; a symbol may be "any".
    EXPECT_THAT(text, HasSubstr("| `useWild` | true |"));
    EXPECT_THAT(text, HasSubstr("| `symbol` | `\"any\"` | a symbol name or id, or `\"any\"` |"));
    EXPECT_THAT(text, HasSubstr("| `winLineFlashing` | `\"Sequenced\"` | `\"All\"`, `\"Sequenced\"`, `\"None\"` (or 0–2) |"));
    EXPECT_THAT(text, HasSubstr("| `reelFrame` | `\"#D4A017\"` |"));
    EXPECT_EQ(MachineFileReference::Updated("no markers here"), "");
}

} // namespace
} // namespace Vexo
