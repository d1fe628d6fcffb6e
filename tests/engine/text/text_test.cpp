#include "engine/widgets/text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <regex>

#include "engine/layout/layout_value.h"
#include "engine/render/display.h"
#include "engine/render/sprite_data.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using TextTest = EngineTest;

std::vector<std::string> linesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        if (i == 0 || layout.glyphs[i].pen.y != layout.glyphs[i - 1].pen.y) lines.emplace_back();
        lines.back() += encodeUtf8({&layout.glyphs[i].character, 1});
    }
    return lines;
}

TEST(Utf8, CountsAndCutsByCharactersAndSurvivesBrokenBytes) {
    EXPECT_EQ(characterCount("aé※😀"), 4);
    EXPECT_EQ(utf16Length("aé※😀"), 5);
    EXPECT_EQ(substringByCharacters("aé※😀", 1), "é※😀");
    EXPECT_EQ(substringByCharacters("※⑩x", 1, 1), "⑩");
    EXPECT_EQ(substringByCharacters("ab", 5), "");
    EXPECT_EQ(decodeUtf8("\xc0\xafz\xe2\x80"), U"\ufffd\ufffdz\ufffd\ufffd");
}

TEST(RichText, TagsNestStayWholeInAPrefixAndCanBeEscaped) {
    const std::string text = "a<color=green>骑<color=#ff000080>c</color>d</color>e";
    const std::vector<RichCharacter> shown = parseRichText(text);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2].color, Color::parse("#ff000080"));
    EXPECT_EQ(shown[3].color, Color::parse("green"));
    EXPECT_FALSE(shown[4].color);
    EXPECT_EQ(richPrefix(text, 2), "a<color=green>骑</color>");
    EXPECT_EQ(richPrefix(text, 99), text);
    EXPECT_EQ(plainText("1 < 2 <color=nope>x<color="), "1 < 2 <color=nope>x<color=");
    EXPECT_EQ(plainText(escapeRichText(text)), text);
}

TEST_F(TextTest, BreaksBetweenWordsAndNeverBeforeChinesePunctuation) {
    const TextFormat format{.size = 30, .box = {130, 0}};
    EXPECT_THAT(linesOf(layOutText("Hire a knight\nnow", format)), testing::ElementsAre("Hire a ", "knight\n", "now"));
    EXPECT_THAT(linesOf(layOutText("骑士酒馆，欢迎", format)), testing::ElementsAre("骑士酒", "馆，欢迎"));
}

TEST_F(TextTest, ShrinksUntilEverythingIsInsideItsBox) {
    const TextFormat format{.size = 40, .box = {200, 60}};
    EXPECT_EQ(layOutText("Fits", format).fontSize, 40);
    EXPECT_EQ(layOutText("Unbreakable", format).lineCount, 1);
    for (const std::string& text :
         {std::string("A far longer line than the button was made for"), std::string(90, 'W')}) {
        const TextLayout layout = layOutText(text, format);
        EXPECT_EQ(layout.glyphs.size(), text.size());
        for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_TRUE(Rect({}, format.box).contains(glyph.pen)) << text;
    }
}

TEST_F(TextTest, KeyFollowsTheLanguageUntilALiteralReplacesIt) {
    Localization& localization = service<Localization>();
    localization.addTable("fixture",
                          "Key,English,Chinese (Simplified),Chinese (Traditional)\nFixtureWord,Knight,骑士,騎士\n");
    const Ref<Text> text = loadScene("<object name='a'><Text key='FixtureWord'/></object>").inChildren<Text>();
    EXPECT_EQ(text->layout().glyphs.size(), 6u);
    localization.setLanguage("Chinese (Traditional)");
    EXPECT_EQ(text->layout().glyphs.size(), 2u);
    text->setText("12");
    localization.setLanguage("English");
    EXPECT_EQ(text->text(), "12");
    EXPECT_THROW(loadScene("<object name='a'><Text key='NoSuchKey'/></object>"), LayoutError);
}

TEST_F(TextTest, OnlyARealChangeOfLanguageIsAnnounced) {
    struct Owner : Tracked {};
    Localization& localization = service<Localization>();
    localization.setLanguage("English");
    int heard = 0;
    {
        const Owner owner;
        localization.changed.add(owner, [&heard] { ++heard; });
        for (const char* language : {"Chinese (Simplified)", "Chinese (Simplified)", "Elvish", "English"}) {
            localization.setLanguage(language);
        }
        EXPECT_EQ(heard, 2);
    }
    localization.setLanguage("Chinese (Traditional)");
    EXPECT_EQ(heard, 2);
    localization.setLanguage("English");
}

// Glyphs stand on small pages that share a texture with small pictures. A glyph made later is written into its page
// where that page lies on the texture: it shows, and the picture and the glyphs beside it stay as they were.
TEST_F(TextTest, GlyphsMadeLaterLandOnTheirPageBesideSmallPictures) {
    Bitmap square(60, 60);
    std::ranges::fill(square.pixels, Bitmap::Pixel{200, 40, 40, 255});
    service<SpriteLibrary>().add(Sprite(std::make_shared<SpriteData>(
        SpriteData{.path = "Sprites/Square", .size = {60, 60}, .read = [square] { return square; }})));
    const std::string before =
        "<object pos='0 700'><Image sprite='Square'/></object>"
        "<object pos='0 400' size='1000 200'><Text text='Tarnwick' fontSize='60'/></object>";
    loadScene(before);
    const Bitmap first = service<Display>().capture();
    // Laid over the first.
    loadScene("<object pos='0 -400' size='1000 200'><Text text='QUAY 0123' fontSize='80'/></object>");
    const Bitmap later = service<Display>().capture();
    ASSERT_EQ(later.pixels.size(), first.pixels.size());
    // The picture and the first text lie in the upper half of the window, the new text in the lower.
    const std::size_t half = first.pixels.size() / 2;
    EXPECT_EQ(std::memcmp(later.pixels.data(), first.pixels.data(), half * sizeof(Bitmap::Pixel)), 0);
    EXPECT_NE(std::memcmp(later.pixels.data() + half, first.pixels.data() + half, half * sizeof(Bitmap::Pixel)), 0);
}

// A page that no frame draws lets go of its place on the shared texture, and a picture may take that place. The page's
// text drawn again afterwards stands elsewhere with the same pixels, not the picture's.
TEST_F(TextTest, TextDrawnAgainAfterItsPlaceWentToAPictureIsUnchanged) {
    const auto addSquare = [](const std::string& path, int side, Bitmap::Pixel colour) {
        Bitmap square(side, side);
        std::ranges::fill(square.pixels, colour);
        service<SpriteLibrary>().add(Sprite(std::make_shared<SpriteData>(
            SpriteData{.path = path, .size = Vec2(side, side), .read = [square] { return square; }})));
    };
    addSquare("Sprites/Beside", 200, {40, 200, 40, 255});
    addSquare("Sprites/After", 200, {40, 40, 200, 255});
    const std::string text =
        "<object pos='0 -400' size='1000 200'><Text text='QUAY Tarnwick 0123' fontSize='60'/></object>";
    const Ref<Scene> first = loadScene(text).scene();
    const Bitmap before = service<Display>().capture();
    scenes().unload(first);
    step();
    // The first frame without the text releases its page; pictures made in the next take the place it had.
    loadScene("<object pos='200 700'><Image sprite='Beside'/></object>");
    service<Display>().capture();
    loadScene("<object pos='-200 700'><Image sprite='After'/></object>");
    service<Display>().capture();
    loadScene(text);
    const Bitmap after = service<Display>().capture();
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    // The pictures lie in the upper half of the window, the text in the lower.
    const std::size_t half = before.pixels.size() / 2;
    EXPECT_EQ(std::memcmp(after.pixels.data() + half, before.pixels.data() + half, half * sizeof(Bitmap::Pixel)), 0);
}

using ShippedTexts = EngineTest;

TEST_F(ShippedTexts, EveryCharacterHasAGlyph) {
    const auto check = [](const std::string& key, const std::string& text) {
        for (const char32_t character : decodeUtf8(text)) {
            EXPECT_TRUE(service<Typefaces>().has(character)) << key << ": " << encodeUtf8({&character, 1});
        }
    };
    check("signs written in code", "※—⑩：×★容量盔甲手持饰品药水");
    for (const auto& [key, translations] : service<Localization>().terms()) {
        for (const std::string& text : translations) check(key, text);
    }
}

// A skill's text names its career as the career is shown everywhere else, never by the career's inner name.
TEST_F(ShippedTexts, SkillTextsNameCareersAsTheCareersAreShown) {
    // Inner names that show as another word, and the words that stood for a career in Chinese before.
    const std::regex inner(R"(\b(Soldier|Mage|Thief|Tramp)\b|士兵)");
    for (const auto& [key, translations] : service<Localization>().terms()) {
        if (!key.starts_with("Skill_DES_") && !key.starts_with("Skill_Name_")) continue;
        for (const std::string& text : translations)
            EXPECT_FALSE(std::regex_search(text, inner)) << key << ": " << text;
    }
}

}  // namespace
}  // namespace tw
