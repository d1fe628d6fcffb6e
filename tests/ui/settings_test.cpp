#include "ui/settings/eh_setting_panel.h"

#include "engine/text/localization.h"
#include "support/engine_test.h"
#include "ui/widgets/screen_adapters.h"

namespace tw {
namespace {

using Settings = EngineTest;

TEST_F(Settings, TheGenerationIsCountedInTheLanguagesNumerals) {
    EXPECT_EQ(EHSettingPanel::getKindomDimension(3), "3 ");
    service<Localization>().setLanguage("Chinese (Simplified)");
    const std::pair<int, std::string> cases[] = {{0, "零"},         {3, "三"},           {10, "一十"},
                                                 {25, "二十五"},    {100, "一百"},       {105, "一百零五"},
                                                 {110, "一百一十"}, {999, "九百九十九"}, {1200, "1200"}};
    for (const auto& [dimension, text] : cases) EXPECT_EQ(EHSettingPanel::getKindomDimension(dimension), text);
    EXPECT_EQ(EHSettingPanel::getChar(10), "");
}

TEST_F(Settings, MinutesPlayedHaveTwoPlacesAndSevenDigits) {
    EXPECT_EQ(EHSettingPanel::minutesPlayed(7265), "121.08");
    EXPECT_EQ(EHSettingPanel::minutesPlayed(7407408), "123456.8");
    EXPECT_EQ(EHSettingPanel::minutesPlayed(0), "0");
}

TEST_F(Settings, TabletsAndTallPhonesAreToldApartByTheirShape) {
    struct Case {
        Vec2 screen;
        bool tablet;
        int layout;
        bool tall;
    };
    const Case cases[] = {
        {{1536, 2048}, true, 0, false}, {{1600, 2560}, true, 1, false}, {{1080, 1920}, false, 0, false},
        {{1080, 2340}, false, 0, true}, {{2048, 1536}, true, 0, false}, {{1000, 1500}, true, 0, false},
        {{1000, 1650}, true, 1, false},
    };
    for (const Case& test : cases) {
        const float r = test.screen.y / test.screen.x;
        EXPECT_EQ(screen_shape::isTablet(r), test.tablet) << test.screen.x << "x" << test.screen.y;
        EXPECT_EQ(screen_shape::layoutIndex(r), test.layout) << test.screen.x << "x" << test.screen.y;
        EXPECT_EQ(screen_shape::isTall(test.screen), test.tall) << test.screen.x << "x" << test.screen.y;
    }
}

}  // namespace
}  // namespace tw
