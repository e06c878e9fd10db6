#pragma once
#include <string>

namespace Vexo {

// The settings tables of data/machines/README.md, written from the components' field tables, so
// the documentation says what the loader does. A test fails when the README is stale.
class MachineFileReference final {
public:
    static constexpr const char* kBegin = "<!-- settings tables: written from the field tables, do not edit -->";
    static constexpr const char* kEnd = "<!-- end of the settings tables -->";

    // Every settings section: a heading, then a table of field, default, values and meaning.
    static std::string Markdown();
    // readme with the text between kBegin and kEnd replaced by Markdown(); empty when the markers
    // are missing.
    static std::string Updated(const std::string& readme);
};

} // namespace Vexo
