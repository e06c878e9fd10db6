#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "content/JsonReader.h"

namespace Vexo {

// Machine-file text to a JSON document. `//` and `/* */` comments are allowed; a key written
// twice in one object is reported to the reader at its path.
class JsonDocument final {
public:
    // False when the text is not JSON; error then says where and why ("line 3, column 5: ...").
    static bool Parse(const std::string& text, JsonReader& reader, nlohmann::json& root, std::string& error);

    // "line 3, column 5" of a byte offset.
    static std::string Position(const std::string& text, size_t offset);
    // The library's message without its "[json.exception....] " prefix.
    static std::string Reason(const char* what);
};

} // namespace Vexo
