/*
 * Turns each subfolder of SVG drawings into one PNG atlas and a JSON table of sprite rectangles.
 * BuildAtlases reads the palette, checks every drawing against it, packs the sizes and copies the
 * drawings into one large SVG sheet, which an external program rasterises. The sheet is kept
 * beside the PNG and compared on the next run, so that program starts only when the sheet differs
 * or an output is absent. A problem is thrown as AtlasError and ends the run, leaving the atlases
 * already finished on disk.
 */
#include "tools/atlas/AtlasBuilder.hpp"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

// Handed to the spawned program so that it inherits this process's environment.
extern char** environ;

namespace ore::tools {
namespace fs = std::filesystem;

namespace {

// The width is fixed and the height follows from the packing.
constexpr int kAtlasWidth = 1024;
// Empty pixels kept between neighbouring sprites and along the sheet's edges.
constexpr int kGutter = 2;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AtlasError(file.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An unchanged file is not touched, so its modification time stays as it was.
void WriteIfChanged(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(file, ec) && ReadFile(file) == bytes) return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw AtlasError(file.string() + ": cannot be written");
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "48", "48px" and "48.0" are 48; anything else (percentages, em) is refused.
int ParseLength(const char* text, const fs::path& file, const char* what) {
    std::string s = text ? text : "";
    if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.resize(s.size() - 2);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "50%" leaves end on the percent sign
    // and is refused. Empty text has to be tested separately because end then already points at
    // the terminator; a missing attribute arrives here as empty text.
    if (s.empty() || *end != '\0' || v <= 0 || v > 4096) {
        throw AtlasError(file.string() + ": the <svg> needs a positive " + what + " in pixels");
    }
    // Rounds a fractional size up so the drawing is not cut: 47.5 becomes 48, while 48.0 stays 48
    // because 48.999 is truncated.
    return static_cast<int>(v + 0.999);
}

void CheckColours(const std::string& text, const std::set<std::string>& palette, const fs::path& file) {
    // The lookahead stops a longer word from matching by its first digits: in url(#addon), "add"
    // is followed by "o", so the reference is not taken for a colour.
    static const std::regex colour("#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})(?![0-9a-zA-Z_-])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), colour); it != std::sregex_iterator();
         ++it) {
        std::string c = Lower(it->str());
        // Short colours are widened to the palette's form: "#1aF" is lowered to "#1af" and becomes
        // "#11aaff".
        if (c.size() == 4) c = std::string("#") + c[1] + c[1] + c[2] + c[2] + c[3] + c[3];
        if (!palette.count(c))
            throw AtlasError(file.string() + ": colour " + it->str() + " is not in the palette");
    }
}

void CollectIds(const pugi::xml_node& node, std::map<std::string, fs::path>& ids, const fs::path& file) {
    for (pugi::xml_node n = node; n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (pugi::xml_attribute id = n.attribute("id")) {
            // The map is shared by all drawings of one atlas, because they end up in one document
            // where a url(#id) reference must have a single target. A repeat within the same file
            // is refused too.
            auto [it, fresh] = ids.emplace(id.value(), file);
            if (!fresh) {
                throw AtlasError(file.string() + ": id \"" + id.value() + "\" is also used by " +
                                 it->second.string() + " (prefix ids with the sprite name)");
            }
        }
        // A node without children passes a null node, for which the loop does not run; that ends
        // the recursion.
        CollectIds(n.first_child(), ids, file);
    }
}

void Rasterise(const std::string& tool, const fs::path& svg, const fs::path& png) {
    std::vector<std::string> args{tool, "-f", "png", "-o", png.string(), svg.string()};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not be changed or destroyed before the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No shell is involved, so paths with spaces need no quoting. The tool is looked up on PATH,
    // and failure comes back as the return value, not through errno.
    if (posix_spawnp(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        throw AtlasError("cannot run " + tool + " (install librsvg2-bin)");
    }
    int status = 0;
    // The exit code has a meaning only after a normal exit, so WIFEXITED is tested first; a tool
    // killed by a signal counts as failed.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw AtlasError(tool + " failed on " + svg.string());
    }
}

}  // namespace

std::vector<std::string> ReadPalette(const fs::path& file) {
    std::istringstream in(ReadFile(file));
    std::vector<std::string> out;
    std::string line;
    // Whatever follows the colour is ignored, so "#1A2b3C sky" gives "#1a2b3c". The word boundary
    // refuses a seventh digit.
    static const std::regex entry("^\\s*(#[0-9a-fA-F]{6})\\b.*$");
    while (std::getline(in, line)) {
        std::smatch m;
        if (line.empty() || line[0] == ';') continue;
        if (!std::regex_match(line, m, entry))
            throw AtlasError(file.string() + ": not a palette line: " + line);
        // Lower case, because CheckColours lowers a drawing's colours before looking them up.
        out.push_back(Lower(m[1]));
    }
    return out;
}

// Fills rows from left to right, tallest sprites first, and returns the sheet height. With width
// 100 and gutter 2, sprites of 40x30, 60x50 and 50x20 are taken as 60x50, 40x30, 50x20. The first
// goes to (2,2); the second would need 64+40+2=106, so it starts a row at (2,54); the third needs
// 44+50+2=96 and goes to (44,54). The height is 54+30+2=86.
int PackSprites(std::vector<AtlasSprite>& sprites, int width, int gutter) {
    std::vector<AtlasSprite*> order;
    for (auto& s : sprites) order.push_back(&s);
    // Pointers are sorted, not the sprites, since the caller matches sprites to documents by
    // index. The stable sort keeps equal heights in their incoming order.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->h > b->h; });
    int x = gutter, y = gutter, shelf = 0;
    for (AtlasSprite* s : order) {
        // With this check a sprite is sure to fit at the start of a row, so one wrap is enough.
        if (s->w + 2 * gutter > width) throw AtlasError(s->file.string() + ": wider than the atlas");
        if (x + s->w + gutter > width) {
            y += shelf + gutter;
            x = gutter;
            shelf = 0;
        }
        s->x = x;
        s->y = y;
        x += s->w + gutter;
        shelf = std::max(shelf, s->h);
    }
    return y + shelf + gutter;
}

std::vector<std::string> BuildAtlases(const AtlasBuildOptions& options) {
    const auto paletteList = ReadPalette(options.artDir / "palette.txt");
    const std::set<std::string> palette(paletteList.begin(), paletteList.end());
    std::vector<fs::path> dirs;
    for (auto& e : fs::directory_iterator(options.artDir)) {
        if (e.is_directory() && e.path().filename().string()[0] != '.') dirs.push_back(e.path());
    }
    // Directory iteration has no defined order; sorting here and for the files below gives the
    // same sheet on each run.
    std::sort(dirs.begin(), dirs.end());
    fs::create_directories(options.outDir);

    std::vector<std::string> built;
    for (const fs::path& dir : dirs) {
        const std::string atlas = dir.filename().string();
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(dir)) {
            if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        // A folder without drawings produces no output and is absent from the result.
        if (files.empty()) continue;

        std::vector<AtlasSprite> sprites;
        // files, docs and sprites share one index, and the parsed documents must live until their
        // roots are copied into the sheet.
        std::vector<pugi::xml_document> docs(files.size());
        std::map<std::string, fs::path> ids;
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string text = ReadFile(files[i]);
            pugi::xml_parse_result r = docs[i].load_string(text.c_str());
            if (!r) throw AtlasError(files[i].string() + ": not valid XML: " + r.description());
            pugi::xml_node root = docs[i].document_element();
            if (std::string(root.name()) != "svg")
                throw AtlasError(files[i].string() + ": the root is not <svg>");
            CheckColours(text, palette, files[i]);
            CollectIds(root, ids, files[i]);
            AtlasSprite s;
            s.name = files[i].stem().string();
            s.file = files[i];
            s.w = ParseLength(root.attribute("width").value(), files[i], "width");
            s.h = ParseLength(root.attribute("height").value(), files[i], "height");
            sprites.push_back(std::move(s));
        }
        const int height = PackSprites(sprites, kAtlasWidth, kGutter);

        pugi::xml_document sheet;
        pugi::xml_node root = sheet.append_child("svg");
        root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        root.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
        root.append_attribute("width") = kAtlasWidth;
        root.append_attribute("height") = height;
        root.append_attribute("viewBox") =
            ("0 0 " + std::to_string(kAtlasWidth) + " " + std::to_string(height)).c_str();
        nlohmann::json table = nlohmann::json::object();
        for (size_t i = 0; i < sprites.size(); ++i) {
            const AtlasSprite& s = sprites[i];
            pugi::xml_node n = root.append_copy(docs[i].document_element());
            // append_attribute does not replace an existing attribute, so the old ones go first to
            // avoid duplicates.
            for (const char* a : {"x", "y", "width", "height"}) n.remove_attribute(a);
            n.append_attribute("x") = s.x;
            n.append_attribute("y") = s.y;
            n.append_attribute("width") = s.w;
            n.append_attribute("height") = s.h;
            // Without a viewBox the drawing is shown at its own scale, one unit to a pixel. An
            // existing one is kept and maps its contents onto the w by h rectangle.
            if (!n.attribute("viewBox")) {
                n.append_attribute("viewBox") =
                    ("0 0 " + std::to_string(s.w) + " " + std::to_string(s.h)).c_str();
            }
            table[s.name] = {{"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h}};
        }
        std::ostringstream svg;
        sheet.save(svg, "  ");
        const fs::path svgOut = options.outDir / ("." + atlas + ".svg");  // dot files stay out of the package
        const fs::path pngOut = options.outDir / (atlas + ".png");
        const bool same = fs::exists(svgOut) && fs::exists(pngOut) && ReadFile(svgOut) == svg.str();
        if (!same) {
            // The sheet has to be on disk first, because the rasteriser reads it from there.
            WriteIfChanged(svgOut, svg.str());
            Rasterise(options.rasteriser, svgOut, pngOut);
        }
        WriteIfChanged(options.outDir / (atlas + ".atlas.json"),
                       nlohmann::json{{"sprites", table}}.dump(2) + "\n");
        // Atlases that needed no redrawing are listed as well.
        built.push_back(atlas);
    }
    return built;
}

}  // namespace ore::tools
