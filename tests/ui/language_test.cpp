/*
 * Checks how the game picks its language and what then follows from it on screen. The choice
 * starts from the desktop's language or locale variables and the build switches, and ends in the
 * Localization service. Helper components and the shared font manager read it from there to set
 * visibility, sizes, sprites, fonts, outlines and offsets. The services, the game manager and the
 * font manager outlive a single case, so the loops set every input again and unload their scene
 * before the next round.
 */
#include "ui/language/language_control.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "engine/layout/layouts.h"
#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/device.h"
#include "support/engine_test.h"
#include "ui/language/language_helpers.h"
#include "ui/language/wm_font_manager.h"

namespace tw {
namespace {

using Language = EngineTest;

TEST_F(Language, NamesMapToModesAndAnythingElseIsEnglish) {
    EXPECT_EQ(LanguageControl::GetLanguage("Chinese (Simplified)"), LanguageMode::CN);
    EXPECT_EQ(LanguageControl::GetLanguage("Chinese (Traditional)"), LanguageMode::CNT);
    for (const char* other : {"English", "", "Russian"}) {
        EXPECT_EQ(LanguageControl::GetLanguage(other), LanguageMode::ENGLISH) << other;
    }
}

// A Simplified desktop gets Traditional Chinese in the Chinese build and English in the other. The
// force switch wins over both the desktop and the build, as the last row shows.
TEST_F(Language, TheStartChoiceNeverPicksSimplifiedChinese) {
    struct Case {
        SystemLanguage system;
        bool chineseBuild;
        bool forceTraditional;
        std::string_view expected;
    };
    const Case cases[] = {
        {SystemLanguage::ChineseSimplified, true, false, "Chinese (Traditional)"},
        {SystemLanguage::ChineseSimplified, false, false, "English"},
        {SystemLanguage::English, true, false, "English"},
        {SystemLanguage::English, false, true, "Chinese (Traditional)"},
    };
    for (const Case& test : cases) {
        // All three inputs are set before the scene loads, because the setup component makes its
        // choice as it is loaded.
        service<Device>().systemLanguage = test.system;
        BXGameManager& game = BXGameManager::Instance();
        game.DEBUG_CN_VERSION = test.chineseBuild;
        game.DEBUG_TEST_TCN = test.forceTraditional;
        Object& root = loadScene("<object name='Setup'><EHSetupLanguage/></object>");
        EXPECT_EQ(service<Localization>().language(), test.expected);
        // The second look, over a second later, makes sure that nothing delayed replaces the
        // choice.
        stepSeconds(1.1f);
        EXPECT_EQ(service<Localization>().language(), test.expected);
        scenes().unload(root.scene());
        step();
    }
}

TEST_F(Language, EachPerLanguageHelperShowsWhatItsLanguageAsks) {
    struct Case {
        std::string_view language;
        bool simplifiedOnlyShown;
        bool chinesePartShown;
        bool englishPartShown;
        float fontSize;
        std::string_view sprite;
    };
    const Case cases[] = {
        {"English", false, false, true, 15, "Kit/close"},
        {"Chinese (Simplified)", true, true, false, 30, "Icon/coin"},
        {"Chinese (Traditional)", false, true, false, 30, "Kit/panel"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.language);
        // Set before the scene loads, so the helpers meet the right language when they start.
        service<Localization>().setLanguage(test.language);
        // Both parts start hidden, so the one found showing was switched on by the helper. The
        // text starts at 30, which only English replaces, with 15.
        Object& root = loadScene(R"(<object name='Root'>
            <object name='SimplifiedOnly'><EHEnHelper/></object>
            <object name='Parts'><EHFontObjHelper cnTrans='ChinesePart' enTrans='EnglishPart'/></object>
            <object name='ChinesePart' active='false'/><object name='EnglishPart' active='false'/>
            <text name='Sized' text='a' fontSize='30'><EHFontSizeHelper fontSizeEN='15'/></text>
            <image name='Flag'><EHImageLanguageHelper sp_CN='Icon/coin' sp_EN='Kit/close' sp_CNT='Kit/panel'/></image>
            </object>)");
        step();
        EXPECT_EQ(root.find("Root/SimplifiedOnly")->activeSelf(), test.simplifiedOnlyShown);
        EXPECT_EQ(root.find("Root/ChinesePart")->activeSelf(), test.chinesePartShown);
        EXPECT_EQ(root.find("Root/EnglishPart")->activeSelf(), test.englishPartShown);
        EXPECT_FLOAT_EQ(root.find("Root/Sized")->get<Text>()->fontSize, test.fontSize);
        EXPECT_EQ(root.find("Root/Flag")->get<Image>()->sprite().path(), "Sprites/" + std::string(test.sprite));
        scenes().unload(root.scene());
        step();
    }
}

/// Sets the desktop's locale variables for a while; a null value unsets one.
class DesktopLocale {
public:
    static constexpr std::array<const char*, 3> kVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};

    // Copies the values into strings, since later setenv calls may invalidate the pointers that
    // getenv returned. A variable that is not set stays an empty optional, which keeps it apart
    // from one set to "".
    DesktopLocale() {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            if (const char* value = std::getenv(kVariables[i])) _saved[i] = value;
        }
    }
    // Variables that were unset at the start are unset again, not left as empty strings.
    ~DesktopLocale() {
        for (std::size_t i = 0; i < kVariables.size(); ++i)
            set(kVariables[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }
    // The 1 tells setenv to overwrite an existing value. The change affects the whole process, so
    // it lasts beyond the test unless it is put back.
    static void set(const char* variable, const char* value) {
        value ? setenv(variable, value, 1) : unsetenv(variable);
    }

private:
    // Slot i belongs to kVariables[i]; the two arrays must keep the same length and order.
    std::array<std::optional<std::string>, 3> _saved;
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. With "C" in LC_ALL, a zh_TW in LANG is
// never reached and the result is English. Any zh locale gives Traditional Chinese, whatever its
// region or encoding, but only in the Chinese build.
TEST_F(Language, ADesktopInAnyChineseLocaleRunsInTraditionalChinese) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool chineseBuild;
        std::string_view expected;
    };
    constexpr std::string_view kTraditional = "Chinese (Traditional)";
    const Case cases[] = {
        {nullptr, nullptr, "zh_TW.UTF-8", true, kTraditional},
        {nullptr, nullptr, "zh_CN.UTF-8", true, kTraditional},
        {nullptr, nullptr, "zh_SG.GB2312", true, kTraditional},
        {nullptr, nullptr, "zh", true, kTraditional},
        // An empty variable is passed over; the first that is set decides.
        {"", "", "zh_CN.UTF-8", true, kTraditional},
        {nullptr, "zh_HK.UTF-8", "en_US.UTF-8", true, kTraditional},
        {"en_GB.UTF-8", "zh_TW.UTF-8", "zh_TW.UTF-8", true, "English"},
        {"C", nullptr, "zh_TW.UTF-8", true, "English"},
        {nullptr, nullptr, "ja_JP.UTF-8", true, "English"},
        {nullptr, nullptr, nullptr, true, "English"},
        {nullptr, nullptr, "zh_CN.UTF-8", false, "English"},
        {nullptr, nullptr, "zh_TW.UTF-8", false, "English"},
    };
    // Must be made before the loop changes anything; its destructor puts the old values back
    // however the test ends.
    const DesktopLocale restore;
    for (const Case& test : cases) {
        DesktopLocale::set("LC_ALL", test.lcAll);
        DesktopLocale::set("LC_MESSAGES", test.lcMessages);
        DesktopLocale::set("LANG", test.lang);
        // A new device for each case, made after the variables are set, so that no language found
        // for an earlier case is carried over.
        provide<Device>(std::make_shared<DesktopDevice>());
        BXGameManager& game = BXGameManager::Instance();
        game.DEBUG_CN_VERSION = test.chineseBuild;
        // Left on, this switch would turn the English rows into Traditional Chinese.
        game.DEBUG_TEST_TCN = false;
        Object& root = loadScene("<object name='Setup'><EHSetupLanguage/></object>");
        stepSeconds(1.1f);
        EXPECT_EQ(service<Localization>().language(), test.expected)
            << (test.lcAll ? test.lcAll : "-") << " " << (test.lcMessages ? test.lcMessages : "-") << " "
            << (test.lang ? test.lang : "-") << (test.chineseBuild ? " with" : " without") << " the Chinese build";
        scenes().unload(root.scene());
        step();
    }
}

class Fonts : public EngineTest {
protected:
    // Makes a scene of count texts named T0, T1 and so on, all with the same tag. The tag decides
    // whether the scene pass touches them.
    Object& texts(int count, const char* tag = "Top") {
        std::string objects;
        for (int i = 0; i < count; ++i) objects += fmt::format("<text name='T{}' tag='{}' text='a'/>", i, tag);
        return loadScene("<object name='Root'>" + objects + "</object>");
    }
    // Runs one font pass over the scene and returns the progress it reached. The manager is
    // shared, so progress is cleared first; otherwise an earlier pass would be counted in. The
    // limit of 1000 frames turns a pass that never finishes into a failure instead of a hang.
    float pass(Object& root) {
        WMFontManager& fonts = WMFontManager::Ensure();
        fonts.CheckLanguage();
        fonts.progress = 0;
        fonts.run(fonts.FontChange({Ref<Object>(root)}));
        for (int frame = 0; frame < 1000 && !fonts.isCurrentSceneFontReady; ++frame) step();
        EXPECT_TRUE(fonts.isCurrentSceneFontReady);
        return fonts.progress;
    }
};

TEST_F(Fonts, TheScenePassStepsAHundredthForEachHundredthOfItsTexts) {
    // The figures fit a step of 0.01 for every count / 100 texts in whole numbers, and at least
    // one text. So 50 texts give 50 steps and 0.5, while 250 texts go two at a time, giving 125
    // steps and 1.25. Progress can therefore pass 1.
    for (const auto& [count, progress] : {std::pair{0, 0.0f}, {50, 0.5f}, {200, 1.0f}, {250, 1.25f}}) {
        EXPECT_NEAR(pass(texts(count)), progress, 1e-4) << count;
        // CheckFont reports the finished pass and sets progress back to 0, hence the check on the
        // next line.
        EXPECT_TRUE(WMFontManager::Ensure().CheckFont());
        EXPECT_FLOAT_EQ(WMFontManager::Ensure().progress, 0);
    }
    // Texts that are not tagged are left to the panels that show them.
    EXPECT_FLOAT_EQ(pass(texts(30, "Untagged")), 0);
}

TEST_F(Fonts, ChineseGetsItsFontAndABlackOutlineButFixedTextsKeepTheirs) {
    Object& root = loadScene(R"(<object name='Root'>
        <text name='Plain' text='a' fontStyle='Bold'/>
        <text name='Outlined' text='a' outline='5' outlineColor='gold'/>
        <text name='Fixed' tag='FontFixation' text='a' font='Font/hurtFont' fontStyle='Bold'/></object>)");
    // Looks the text up again on each call, so every check reads its current state.
    const auto text = [&](const char* name) { return root.find(std::string("Root/") + name)->get<Text>(); };
    WMFontManager& fonts = WMFontManager::Ensure();

    // Before a Chinese language is chosen, applying the fonts leaves the bold style and the gold
    // outline alone.
    fonts.CheckLanguage();
    fonts.CheckPrefabFont(root);
    EXPECT_EQ(text("Plain")->fontStyle, FontStyle::Bold);
    EXPECT_EQ(text("Outlined")->outlineColor, Color::parse("gold"));

    service<Localization>().setLanguage("Chinese (Traditional)");
    // The manager has to take in the new language before CheckPrefabFont applies it to the texts.
    fonts.CheckLanguage();
    fonts.CheckPrefabFont(root);
    EXPECT_EQ(text("Plain")->font.path(), "Font/hd");
    EXPECT_EQ(text("Plain")->fontStyle, FontStyle::Normal);
    // This text declared no outline, so the width comes from the Chinese styling. The outlined
    // text below keeps its own width of 5 and changes only its colour.
    EXPECT_GT(text("Plain")->outline, 0);
    EXPECT_EQ(text("Outlined")->outline, 5);
    EXPECT_EQ(text("Outlined")->outlineColor, Color::rgb(0x000000));
    EXPECT_EQ(text("Fixed")->font.path(), "Font/hurtFont");
    EXPECT_EQ(text("Fixed")->fontStyle, FontStyle::Bold);
    EXPECT_EQ(text("Fixed")->outline, 0);
}

TEST_F(Fonts, AnOffsetByLanguageDoesNotDriftWhenFontsAreAppliedAgain) {
    Object& root = loadScene(R"(<object name='Root'>
        <text name='Label' pos='10 20' text='a'><TextPositionAdaptive CN_Offset='0 -8' EN_Offset='4 0'/></text>
        </object>)");
    WMFontManager& fonts = WMFontManager::Ensure();
    // Applied three times, the offset must still count once: 10 + 4 = 14, where adding it each
    // time would give 22.
    for (int opening = 0; opening < 3; ++opening) fonts.CheckPrefabFont(root);
    EXPECT_EQ(root.find("Root/Label")->anchoredPosition, Vec2(14, 20));
    service<Localization>().setLanguage("Chinese (Simplified)");
    fonts.CheckLanguage();
    fonts.CheckPrefabFont(root);
    // The Chinese offset starts from the declared position, not from the English one: (10, 20)
    // plus (0, -8) is (10, 12), while starting from (14, 20) would give (14, 12).
    EXPECT_EQ(root.find("Root/Label")->anchoredPosition, Vec2(10, 12));
}

TEST_F(Fonts, TheLoaderGivesANewScenesTopTextsTheLanguagesFont) {
    std::string texts;
    for (int i = 0; i < 3; ++i) texts += fmt::format("<text name='T{}' tag='Top' text='a' fontStyle='Bold'/>", i);
    service<Layouts>().add("fixture-top.xml", "<scene name='FixtureTop'>" + texts + "</scene>");
    service<Localization>().setLanguage("Chinese (Traditional)");
    // The loader's state is the process's.
    WMLoadingSceneController::isTransitingScene = false;
    WMLoadingSceneController::loadingScenePreAnimationName.clear();
    WMLoadingSceneController::LoadScene("FixtureTop");
    // Being the active scene is not enough: the loading scene must be gone too, since the loader
    // may still be at work until then.
    for (int frame = 0; frame < 1200 && (scenes().active().name() != "FixtureTop" || scenes().find("WMLoadScene"));
         ++frame) {
        step();
    }
    ASSERT_EQ(scenes().active().name(), "FixtureTop");
    // T2 is the last of the three texts, so the pass must have gone through to the end.
    const Ref<Text> text = scenes().active().root().find("T2")->get<Text>();
    EXPECT_EQ(text->font.path(), "Font/hd");
    EXPECT_EQ(text->fontStyle, FontStyle::Normal);
    EXPECT_GT(text->outline, 0);
    // The loader has already taken the finished pass, so its progress is back at 0.
    EXPECT_FLOAT_EQ(WMFontManager::Ensure().progress, 0);
}

TEST_F(Fonts, EveryFontDrawsTheSignsThatEveryLanguageShows) {
    // With char32_t each turn takes one whole character; a narrow string would hand over single
    // bytes of these signs.
    for (const char32_t sign : U"容量:盔甲手持饰品药水：※—⑩") EXPECT_TRUE(service<Typefaces>().has(sign));
    for (const char* path : {"Font/Font", "Font/hd", "Font/font_cnt"}) EXPECT_TRUE(Font::load(path)) << path;
}

}  // namespace
}  // namespace tw
