/*
 * Starts a whole game on a temporary data folder and checks that it opens at the logo. What was
 * read ahead must equal tables that are built afresh for the comparison.
 */
#include "core/game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/layout/layouts.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "platform/data_folder_lock.h"
#include "platform/services.h"

namespace tw {
namespace {

TEST(Game, OpensAtTheLogoWithWhatWasReadAheadOnAThreadOfItsOwn) {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tarnwick-game-test-" + std::to_string(getpid()));
    {
        // Declared before the game, the lock is released after it. Both are gone when the block
        // ends, before the folder is removed.
        const DataFolderLock lock(data);
        lock.require();
        Game game(LaunchOptions{.dataDir = data});
        game.readAhead();
        game.start();
        EXPECT_EQ(scenes().active().name(), "Logo");
        EXPECT_EQ(service<Layouts>().sceneNames(), Layouts().sceneNames());
        EXPECT_EQ(service<Layouts>().templatePaths(), Layouts().templatePaths());
        EXPECT_EQ(service<Localization>().terms(), Localization().terms());
        EXPECT_TRUE(Sprite::load("Sprites/app-icon"));
    }
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace tw
