// Names brought to their letters and digits, with the bracketed span apart.
#include "glider_match.h"

#include <cctype>

namespace {

struct Plain {
    std::string name;  // letters (lower case) and digits outside the brackets
    std::string span;  // those inside them
};

Plain plain(std::string_view text) {
    Plain result;
    int depth = 0;
    for (const char character : text) {
        const auto c = static_cast<unsigned char>(character);
        if (c == '(' || c == '[') ++depth;
        else if ((c == ')' || c == ']') && depth > 0) --depth;
        else if (std::isalnum(c)) (depth > 0 ? result.span : result.name) += char(std::tolower(c));
    }
    return result;
}

}  // namespace

std::optional<std::string> match_glider_name(std::string_view logged, const std::vector<std::string>& library) {
    const Plain wanted = plain(logged);
    if (wanted.name.empty()) return std::nullopt;
    std::optional<std::string> without_span;
    for (const std::string& name : library) {
        const Plain known = plain(name);
        if (known.name != wanted.name) continue;
        if (known.span == wanted.span) return name;
        if (known.span.empty() || wanted.span.empty()) without_span = without_span.value_or(name);
    }
    return without_span;
}
