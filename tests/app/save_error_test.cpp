// A save that fails in the shipped game: the player sees the save-error toast in their language,
// and the log gives the system's reason. The product's own start (the default device profile,
// a fresh data folder); the failure made the way a device makes it, a folder where the file
// must go.
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/media/lang/game_frame_lang.h"
#include "product_start.h"
#include "tests/common/frames_until.h"

namespace app::test {
namespace {

class SaveError : public ProductStart {
protected:
    std::vector<std::string> Lines(const std::string& part) {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(SaveError, ShowsTheToastAndLogsTheSystemsReason) {
    Start();
    // The start loads its bundles on worker threads: wall time, not a frame count, bounds it.
    ASSERT_TRUE(::test::FramesUntil([&] { player_->frame(); },
                                    [] { return gf::GameStartEntry::EnterGame; }, 60));
    player_->app().setFocus(false);
    player_->app().setFocus(true);
    const fs::path file = gf::UserDataPrefs::FilePath();
    ASSERT_TRUE(fs::is_regular_file(file)) << "the focus loss saved the settings";

    // Something takes the file's place; the player then turns the sound down.
    fs::remove(file);
    fs::create_directories(file / "taken");
    gf::GlobalData::SetSoundGameVolume(0.5f);
    player_->app().setFocus(false);
    player_->app().setFocus(true);

    // The device shows what the SDK hands it in the frames after.
    // The text in the player's language (the device's), not the key.
    const std::string text = gf::GameFrameLang::Get(std::string("GF.SaveDataError"));
    ASSERT_NE(text, "GF.SaveDataError");
    const std::string toast = "Simulated device toast: " + text;
    EXPECT_TRUE(
        ::test::FramesUntil([&] { player_->frame(); }, [&] { return Logged(toast) > 0; }, 20));
    EXPECT_EQ(Logged(toast), 1);
    const auto failures = Lines("保存文件失败");
    const auto store = Lines("UserDataPrefs存储失败");
    ASSERT_EQ(failures.size(), 1u);
    ASSERT_EQ(store.size(), 1u);
    for (const auto& line : {failures[0], store[0]}) {
        EXPECT_NE(line.find("Is a directory"), std::string::npos)
            << "the system's reason: " << line;
        EXPECT_EQ(line.find("Success"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace app::test
