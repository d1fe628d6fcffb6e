/*
 * Checks which addresses the device agrees to open, and which language it reads from a locale's
 * name.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace tw {

TEST(Device, OpensOnlyWebAndMailAddresses) {
    Services services;
    service<Log>().printFrom = Log::Level::Silent;
    Device& device = service<Device>();
    // The last one starts as a good web address and is refused for its line break.
    for (const char* url : {"", "--help", "file:///etc/passwd", "/bin/sh", "https://example.org/\nmore"}) {
        EXPECT_FALSE(device.openUrl(url)) << url;
    }
    EXPECT_TRUE(device.openUrl("https://example.org/?a=1&b=2"));
    // The refused addresses left no entry.
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"https://example.org/?a=1&b=2"});
}

TEST(Device, ReadsTheLanguageFromALocaleName) {
    using enum SystemLanguage;
    // For Chinese the region decides between the two scripts, and zh alone gives neither; the
    // encoding and the part after @ change nothing.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"C.UTF-8", English},          {"en_GB", English}, {"zh_CN.UTF-8", ChineseSimplified},
        {"zh_HK", ChineseTraditional}, {"zh", Chinese},    {"de_DE@euro", Other}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(languageOfLocale(locale), language) << locale;
}

}  // namespace tw
