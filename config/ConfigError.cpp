/*
 * Builds the error text in one helper, so what() and Description() differ only in the leading
 * sheet name.
 */
#include "config/ConfigError.hpp"

namespace ore {

namespace {

std::string Describe(ConfigErrorKind kind, const std::string& where, const std::string& message) {
    std::string text;
    // An empty place drops the prefix, leaving for instance "missing-key error: ...".
    if (!where.empty()) {
        text += where;
        text += ": ";
    }
    text += ConfigErrorKindName(kind);
    text += " error: ";
    text += message;
    return text;
}

}  // namespace

std::string_view ConfigErrorKindName(ConfigErrorKind kind) {
    switch (kind) {
        case ConfigErrorKind::NullReference:
            return "null-reference";
        case ConfigErrorKind::InvalidCast:
            return "invalid-cast";
        case ConfigErrorKind::Conversion:
            return "conversion";
        case ConfigErrorKind::DuplicateKey:
            return "duplicate-key";
        case ConfigErrorKind::ConfigFormat:
            return "configuration-format";
        case ConfigErrorKind::MissingKey:
            return "missing-key";
        case ConfigErrorKind::JsonReader:
            return "json";
    }
    // Reached only by a number cast to the enum that names no kind.
    return "unknown";
}

// The base class is initialised first, so the full text is built from the parameters before the
// members move them out.
ConfigError::ConfigError(ConfigErrorKind kind, std::string sheet, std::string where, std::string message)
    : std::runtime_error("sheet " + sheet + ": " + Describe(kind, where, message)),
      kind_(kind),
      sheet_(std::move(sheet)),
      where_(std::move(where)),
      message_(std::move(message)) {}

std::string ConfigError::Description() const {
    return Describe(kind_, where_, message_);
}

}  // namespace ore
