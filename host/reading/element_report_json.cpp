// Reports as JSON objects.
#include "element_report_json.h"

#include <cmath>

nlohmann::json element_report_json(const ElementReport& report) {
    nlohmann::json out = {{"type", report.kind}, {"hidden", report.hidden}};
    if (report.updated && std::isfinite(report.value)) out["value"] = report.value;
    for (const ShownValue& shown : report.values()) {
        switch (shown.kind) {
            case ShownKind::Text: {
                // JSON wants UTF-8; bytes beyond ASCII show as '?' rather than fail.
                std::string text(shown.text);
                for (char& c : text)
                    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
                out[shown.name] = text;
                break;
            }
            case ShownKind::Whole: out[shown.name] = int64_t(shown.number); break;
            case ShownKind::Number:
                out[shown.name] = std::isfinite(shown.number) ? nlohmann::json(shown.number) : nlohmann::json(nullptr);
                break;
        }
    }
    return out;
}
