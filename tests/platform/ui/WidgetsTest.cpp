// Rich-text parsing of labels and the geometry of filled images.
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace plat;

namespace {

// Sums half the absolute cross product of two edges for each group of three points, so the winding
// does not matter. Overlapping triangles count twice, which makes an overlap in the fill geometry
// show up as too large an area. An empty list gives 0, as the cases with amount 0 may need.
float Area(const std::vector<glm::vec2>& tris) {
    float a = 0;
    // Written as i + 2 < size because size() - 2 would wrap around to a huge number for an empty
    // list.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

// A point is inside a triangle when it lies on the same side of all three edges. Either winding is
// accepted, and a point exactly on an edge counts as covered.
bool Covers(const std::vector<glm::vec2>& tris, glm::vec2 p) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        float d1 = side(tris[i], tris[i + 1], p), d2 = side(tris[i + 1], tris[i + 2], p),
              d3 = side(tris[i + 2], tris[i], p);
        // Only a mix of signs puts the point outside; a zero means that it is on the line of an
        // edge and decides nothing.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace

TEST(RichText, RunsOfTheSupportedTags) {
    const Color base = Color::White();
    struct Case {
        const char* text;
        // A run is its text, colour, font size and boldness. Where no tag applies, the values are
        // those passed to ParseRichText below: base, 20 and not bold.
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", base, 20, false}}},
        {"a<color=#FF0000>red</color>b",
         {{"a", base, 20, false}, {"red", {1, 0, 0, 1}, 20, false}, {"b", base, 20, false}}},
        {"<b>bold <size=30>big</size></b>", {{"bold ", base, 20, true}, {"big", base, 30, true}}},
        {"<color=#00FF0080>half", {{"half", Color::Bytes(0, 255, 0, 128), 20, false}}},
        {"<color=red>x</color>", {{"x", {1, 0, 0, 1}, 20, false}}},
        // Unknown or broken tags and unmatched closings stay as text.
        {"<i>x</i></b><color=#XYZ>1<size=-3>2<", {{"<i>x</i></b><color=#XYZ>1<size=-3>2<", base, 20, false}}},
        {"获得<color=#98FBCB>100</color>金币",
         {{"获得", base, 20, false},
          {"100", Color::Bytes(0x98, 0xFB, 0xCB), 20, false},
          {"金币", base, 20, false}}},
    };
    // The lists are compared whole, so the split matters as well as the style: text with broken
    // tags has to come back as one run, not as several runs of equal style.
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, base, 20, false), c.runs) << c.text;

    Label label;
    label.text = "<b>1</b>/<color=#FF0000>2</color>";
    EXPECT_EQ(label.PlainText(), "1/2");
    // With rich text off the tags are ordinary characters, so PlainText keeps them.
    label.richText = false;
    EXPECT_EQ(label.PlainText(), label.text);
}

TEST(ImageFill, FilledAreaFollowsTheAmountForEveryMethodAndOrigin) {
    // Linear fills cover the amount of the area; radial fills sweep the amount of their angle, which covers
    // the same share of the area at the symmetric points (half, and the quarters of a full turn).
    struct Case {
        FillMethod method;
        // Radial90 at 0.5 is a sweep of 45 degrees, whose edge is the square's diagonal, so it
        // covers exactly half. At 0.25 it would cover about 0.207 and not 0.25, so that amount has
        // its own check after the loop.
        std::vector<float> amounts;
    } cases[] = {
        {FillMethod::Horizontal, {0, 0.1f, 0.25f, 0.6f, 1}},
        {FillMethod::Vertical, {0, 0.1f, 0.25f, 0.6f, 1}},
        {FillMethod::Radial90, {0, 0.5f, 1}},
        {FillMethod::Radial180, {0, 0.5f, 1}},
        {FillMethod::Radial360, {0, 0.25f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        // Linear fills get all four origin values too, so each of them must yield a fill of the
        // right size.
        for (int origin = 0; origin < 4; ++origin) {
            for (bool cw : {true, false}) {
                for (float amount : c.amounts) {
                    EXPECT_NEAR(Area(Image::FillGeometry(c.method, origin, amount, cw)), amount, 1e-4f)
                        << "method " << int(c.method) << " origin " << origin << " cw " << cw << " amount "
                        << amount;
                }
            }
        }
    }
    // A radial quarter sweep of 22.5 degrees from a corner covers tan(22.5) / 2 of the square.
    EXPECT_NEAR(Area(Image::FillGeometry(FillMethod::Radial90, 0, 0.25f, true)),
                std::tan(3.14159265f / 8) / 2, 1e-4f);
    EXPECT_NEAR(Area(Image::FillGeometry(FillMethod::Radial360, 0, 2.0f, true)), 1, 1e-4f);  // clamped
    // Comparisons with NaN are false, so an ordinary clamp can let it through. FillGeometry has to
    // answer it with no triangles.
    EXPECT_TRUE(Image::FillGeometry(FillMethod::Horizontal, 0, std::nanf(""), true).empty());
    Image image;
    // The setter stores a usable amount whatever it is given: 0 for NaN and 1 for 1.5.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.fillAmount, 0);
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount, 1);
}

TEST(ImageFill, FilledPartStartsAtTheOrigin) {
    // An amount of 0.3 from the right covers x from 0.7 to 1, so 0.9 is inside and the middle is
    // not. The area alone could not tell this from a fill that starts on the left.
    auto h = Image::FillGeometry(FillMethod::Horizontal, 1, 0.3f, true);  // from the right
    EXPECT_TRUE(Covers(h, {0.9f, 0.5f}));
    EXPECT_FALSE(Covers(h, {0.5f, 0.5f}));
    auto v = Image::FillGeometry(FillMethod::Vertical, 0, 0.3f, true);  // from the bottom
    EXPECT_TRUE(Covers(v, {0.5f, 0.1f}));
    EXPECT_FALSE(Covers(v, {0.5f, 0.5f}));
    // A quarter of a radial fill from the bottom, clockwise: the bottom-left quadrant.
    auto r = Image::FillGeometry(FillMethod::Radial360, 0, 0.25f, true);
    EXPECT_TRUE(Covers(r, {0.2f, 0.2f}));
    EXPECT_FALSE(Covers(r, {0.8f, 0.2f}));
    // Counter-clockwise from the same start the sweep goes the other way, into the bottom-right
    // quadrant.
    auto rc = Image::FillGeometry(FillMethod::Radial360, 0, 0.25f, false);
    EXPECT_TRUE(Covers(rc, {0.8f, 0.2f}));
}

// The same image is used throughout with its sprite name unchanged, so installing another resolver
// has to be enough to drop the remembered miss.
TEST(ImageSprite, ResolvesThroughTheInstalledResolverAndRetriesMissesWithANewOne) {
    int lookups = 0;
    Image::SetSpriteResolver([&](const std::string&) -> std::optional<Sprite> {
        ++lookups;
        return std::nullopt;
    });
    Image image;
    image.spriteName = "Atlas/Icons/gold";
    EXPECT_FALSE(image.sprite().has_value());
    EXPECT_FALSE(image.sprite().has_value());
    EXPECT_EQ(lookups, 1);  // a miss is remembered
    Image::SetSpriteResolver([](const std::string& key) -> std::optional<Sprite> {
        // Takes the part after the last slash, "gold" here. For a key with no slash, npos + 1
        // wraps to 0 and the whole key becomes the name.
        return Sprite{key.substr(key.rfind('/') + 1), SpriteRect{0, 0, 8, 8}, nullptr};
    });
    ASSERT_TRUE(image.sprite().has_value());
    EXPECT_EQ(image.sprite()->name, "gold");
    // The resolver is shared by all images and would otherwise outlive this test.
    Image::SetSpriteResolver(nullptr);
}
