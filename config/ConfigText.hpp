#pragma once
// A text field of a design record. A sheet may leave a text out (or write null): the field then holds no
// text, which differs from the empty text "" (a row whose text key is absent cannot be stored, one with ""
// can). Readers that do not care see no text as "". Read-only once loaded.
#include <string>
#include <string_view>
#include <utility>

namespace ore {

class ConfigText {
public:
    ConfigText() = default;  // no text
    explicit ConfigText(std::string text) : text_(std::move(text)), present_(true) {}

    bool IsNull() const { return !present_; }
    bool HasValue() const { return present_; }
    // The text, or "" when there is none.
    const std::string& Str() const { return text_; }
    std::string_view View() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT: texts read like strings
    bool empty() const { return text_.empty(); }

    friend bool operator==(const ConfigText& a, std::string_view b) { return a.present_ && a.text_ == b; }
    friend bool operator==(const ConfigText& a, const ConfigText& b) {
        return a.present_ == b.present_ && a.text_ == b.text_;
    }

private:
    std::string text_;
    bool present_ = false;
};

}  // namespace ore
