/*
 * Builds every design table from its sheet and then lets the tables link to each other. For each
 * entry of the table list, BuildTable loads the text, parses it and constructs the table, all with
 * one shared parser. ResolveRef runs only after the last table exists, because each table receives
 * the whole holder.
 */
#include "config/Tables.hpp"

#include "platform/core/Log.hpp"

#include <simdjson.h>

#include <algorithm>

namespace ore {

namespace {

constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};

// Empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Loads, parses and builds one table. The parser's document lives until the next sheet is parsed, which is
// after the table has copied everything it keeps.
template <class Table>
std::shared_ptr<const Table> BuildTable(const SheetLoader& loader, simdjson::dom::parser& parser) {
    const std::string_view name = Table::kSheetName;
    const std::string sheet(name);
    try {
        std::optional<std::string> text = loader(name);
        if (!text)
            throw ConfigError(ConfigErrorKind::NullReference, sheet, {},
                              "asset not found: " + SheetLocation(name));
        simdjson::dom::element root;
        simdjson::error_code error;
        if (text->size() >= 3 &&
            std::equal(kBom, kBom + 3, reinterpret_cast<const unsigned char*>(text->data()))) {
            std::string_view body = std::string_view(*text).substr(3);
            if (IsBlank(body))
                throw ConfigError(ConfigErrorKind::NullReference, sheet, {}, "the sheet text is empty");
            // The body starts three bytes into the text, so it goes in as pointer and length; true
            // lets the parser copy it into a padded buffer when needed.
            error = parser.parse(body.data(), body.size(), true).get(root);
        } else {
            if (IsBlank(*text))
                throw ConfigError(ConfigErrorKind::NullReference, sheet, {}, "the sheet text is empty");
            error = parser.parse(*text).get(root);
        }
        if (error) throw ConfigError(ConfigErrorKind::JsonReader, sheet, {}, simdjson::error_message(error));
        if (root.type() != simdjson::dom::element_type::ARRAY)
            throw ConfigError(ConfigErrorKind::JsonReader, sheet, {}, "the root is not an array");
        return std::make_shared<const Table>(root.get_array().value_unsafe());
    } catch (const ConfigError& e) {
        // Only ConfigError is logged here; the rethrow passes the same exception on.
        plat::Log::Error("[Config] sheet {}: {}", name, e.Description());
        throw;
    }
}

}  // namespace

const std::array<std::string_view, Tables::kTableCount>& Tables::SheetNames() {
#define ORE_TABLE_SHEET(T) ::ore::T::kSheetName,
    // Expanding the same list as the constructor keeps the names in build order.
    static const std::array<std::string_view, kTableCount> names = {ORE_CONFIG_TABLES(ORE_TABLE_SHEET)};
#undef ORE_TABLE_SHEET
    return names;
}

Tables::Tables(const SheetLoader& loader) {
    // One parser per thread, kept between builds: its buffers then need no new pages for the next holder.
    thread_local simdjson::dom::parser parser;
#define ORE_TABLE_BUILD(T) T##_ = BuildTable<::ore::T>(loader, parser);
    // A throw here leaves the constructor, so no partly filled holder is ever seen and the tables
    // already built are released.
    ORE_CONFIG_TABLES(ORE_TABLE_BUILD)
#undef ORE_TABLE_BUILD
    ResolveRef();
}

// Needs every table pointer set, since each one is dereferenced.
void Tables::ResolveRef() const {
#define ORE_TABLE_RESOLVE(T) T##_->ResolveRef(*this);
    ORE_CONFIG_TABLES(ORE_TABLE_RESOLVE)
#undef ORE_TABLE_RESOLVE
}

}  // namespace ore
