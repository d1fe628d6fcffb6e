#include "engine/widgets/text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <regex>

#include "engine/layout/layout_value.h"
#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_data.h"
#include "engine/text/graphemes.h"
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

std::vector<std::u32string> clustersOf(std::u32string_view text) {
    std::vector<std::u32string> clusters;
    for (std::size_t at = 0; at < text.size(); at = graphemeEnd(text, at)) {
        clusters.emplace_back(text.substr(at, graphemeEnd(text, at) - at));
    }
    return clusters;
}

TEST(Graphemes, ClustersAreWhatAReaderTakesForOneCharacter) {
    struct Case {
        std::u32string text;
        std::vector<std::u32string> clusters;
    };
    const Case cases[] = {
        {U"ab", {U"a", U"b"}},
        // Marks go on the letter before them, spacing ones too; a line break ends a cluster, even before a mark.
        {U"e\u0301\u0302x", {U"e\u0301\u0302", U"x"}},
        {U"\u0915\u093f\u0915", {U"\u0915\u093f", U"\u0915"}},
        {U"\r\n\u0301", {U"\r\n", U"\u0301"}},
        {U"a\t\u0301", {U"a", U"\t", U"\u0301"}},
        // Flags are pairs of regional indicators, and a third starts the next.
        {U"\U0001F1EB\U0001F1F7\U0001F1E9", {U"\U0001F1EB\U0001F1F7", U"\U0001F1E9"}},
        // Hangul in jamo makes syllables; a written syllable takes a trailing consonant, not a new vowel.
        {U"\u1100\u1161\u11a8\u1100", {U"\u1100\u1161\u11a8", U"\u1100"}},
        {U"\uac00\u11a8\u1161", {U"\uac00\u11a8", U"\u1161"}},
        // A joiner joins emoji, with their modifiers, but not letters.
        {U"\U0001F469\U0001F3FD\u200d\U0001F4BB!", {U"\U0001F469\U0001F3FD\u200d\U0001F4BB", U"!"}},
        {U"a\u200db", {U"a\u200d", U"b"}},
    };
    for (const Case& one : cases) EXPECT_EQ(clustersOf(one.text), one.clusters) << encodeUtf8(one.text);
}

TEST(Graphemes, ACutKeepsWholeClustersWithinItsLength) {
    const std::string accent = "\u0301";
    std::string tower = "e";
    for (int i = 0; i < 100'000; ++i) tower += accent;
    struct Case {
        std::string text;
        std::size_t longest;
        std::string cut;
    };
    const Case cases[] = {
        {"Tarnwick", 8, "Tarnwick"},
        {"Tarnwick", 4, "Tarn"},
        {"a" + ("e" + accent), 2, "a"},
        {"a" + ("e" + accent) + "b", 3, "a" + ("e" + accent)},
        {"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 3, "\U0001F1EB\U0001F1F7"},
        // No whole cluster within the length: nothing is left.
        {tower, 200, ""},
        // Within its length a text is left as it came, broken bytes and all.
        {"ab\xff", 3, "ab\xff"},
    };
    for (const Case& one : cases) EXPECT_EQ(cutAtGrapheme(one.text, one.longest), one.cut) << one.text.substr(0, 20);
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
    // A count keeps its sign.
    EXPECT_THAT(linesOf(layOutText("金币×50000", {.size = 30, .box = {130, 0}, .shrink = false})),
                testing::ElementsAre("金币", "×50000"));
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

// A cluster of a letter under a hundred thousand accents costs a few glyphs to lay out and to draw, as many as a
// cluster of a few marks, not one for each accent: each would be a drawing of its own in every frame.
TEST_F(TextTest, ATowerOfMarksCostsAsFewGlyphsAsItsCluster) {
    std::string tower = "xe";
    for (int i = 0; i < 100'000; ++i) tower += "\u0301";
    const TextLayout layout = layOutText(tower + "y", {.size = 40, .box = {600, 100}});
    ASSERT_GE(layout.glyphs.size(), 3u);
    EXPECT_LE(layout.glyphs.size(), 40u);
    EXPECT_EQ(layout.glyphs.front().character, U'x');
    EXPECT_EQ(layout.glyphs.back().character, U'y');

    const Ref<Text> text =
        loadScene("<object size='600 100'><Text fontSize='40' outline='3'/></object>").child(0)->get<Text>();
    text->setText(tower);
    Display& display = service<Display>();
    display.capture();
    const auto drawn = [&] {
        std::size_t quads = 0;
        for (const SdlPainter::SdlBatch& batch : display.painter()->lastFrame()) quads += batch.indices.size() / 6;
        return quads;
    };
    // An outline and a fill for each glyph drawn.
    EXPECT_GE(drawn(), 4u);
    // Else the next frame, which holds each drawing against those after it, takes minutes.
    ASSERT_LE(drawn(), 80u);
    // Changed in the next frame, as a name that is typed is, it is painted again in part.
    text->setText(tower + "z");
    display.capture();
    EXPECT_LE(drawn(), 84u);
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
