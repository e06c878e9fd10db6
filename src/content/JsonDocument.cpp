#include "content/JsonDocument.h"

#include <algorithm>
#include <set>

namespace Vexo {

using nlohmann::json;

std::string JsonDocument::Position(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::string JsonDocument::Reason(const char* what) {
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find("] ");
        if (close != std::string::npos) text = text.substr(close + 2);
    }
    return text;
}

namespace {

// The document is built from the parser's events, so every problem the parser meets keeps its
// place in the file, and a key written twice is caught (the parser would keep the last one
// silently, which hides copy-and-paste slips).
class DocumentBuilder {
public:
    DocumentBuilder(JsonReader& reader, const std::string& text, json& root) : reader_(reader), text_(text), root_(root) {}

    // Set when the parser gave up: "line 3, column 5: <reason>".
    std::string error;

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(json::number_integer_t v) { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Add(v); }
    bool string(json::string_t& v) { return Add(std::move(v)); }
    bool binary(json::binary_t&) { return Add(nullptr); } // not produced by the text format
    bool start_object(std::size_t) { return Open(json::object(), false); }
    bool start_array(std::size_t) { return Open(json::array(), true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& k) {
        Frame& top = frames_.back();
        top.key = k;
        if (!top.keys.insert(k).second) reader_.Error(Path(), "the key appears twice; only one may stay");
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& e) {
        if (const auto* syntax = dynamic_cast<const json::parse_error*>(&e)) {
            error = SyntaxText(*syntax);
        } else {
            // Out-of-range numbers and the like: the library says what, the token says where.
            const size_t start = position >= lastToken.size() ? position - lastToken.size() : 0;
            error = JsonDocument::Position(text_, start) + ": " + JsonDocument::Reason(e.what());
        }
        return false;
    }

private:
    struct Frame {
        json* value;
        bool isArray;
        int index = -1;
        std::set<std::string> keys;
        std::string key;
    };

    // Puts a value where the open container expects the next one; returns the stored value.
    json* Place(json&& v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& top = frames_.back();
        if (top.isArray) {
            ++top.index;
            top.value->push_back(std::move(v));
            return &top.value->back();
        }
        json& slot = (*top.value)[top.key];
        slot = std::move(v);
        return &slot;
    }
    bool Add(json&& v) {
        Place(std::move(v));
        return true;
    }
    bool Open(json&& container, bool isArray) {
        json* placed = Place(std::move(container));
        frames_.push_back({placed, isArray, -1, {}, {}});
        return true;
    }
    bool Close() {
        if (!frames_.empty()) frames_.pop_back();
        return true;
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) path += f.isArray ? "/" + std::to_string(f.index) : "/" + JsonReader::Escape(f.key);
        return path;
    }

    // "line 3, column 5: invalid JSON: <reason>" from the parser's message.
    static std::string SyntaxText(const json::parse_error& e) {
        std::string what = JsonDocument::Reason(e.what());
        const std::string marker = "parse error at ";
        const size_t at = what.find(marker);
        if (at == std::string::npos) return "invalid JSON: " + what;
        std::string rest = what.substr(at + marker.size());
        const size_t colon = rest.find(": ");
        if (colon == std::string::npos) return "invalid JSON: " + rest;
        return rest.substr(0, colon) + ": invalid JSON: " + rest.substr(colon + 2);
    }

    JsonReader& reader_;
    const std::string& text_;
    json& root_;
    std::vector<Frame> frames_;
};

} // namespace

bool JsonDocument::Parse(const std::string& text, JsonReader& reader, json& root, std::string& error) {
    DocumentBuilder builder(reader, text, root);
    if (json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true)) return true;
    error = builder.error.empty() ? std::string("invalid JSON") : builder.error;
    return false;
}

} // namespace Vexo
