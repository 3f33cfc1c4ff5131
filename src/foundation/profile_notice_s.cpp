#include "foundation/profile_notice_s.hpp"

namespace sl {
namespace {
bool g_shown = false;  // once a run: the menu is made again at every return to it
}  // namespace

bool profile_notice_s::show_once(Scene& scene, const ProfileStore& store) {
    if (g_shown || store.saving() == ProfileStore::Saving::yes) return false;
    g_shown = true;
    profile_notice_s& notice = place<profile_notice_s>(scene, "profile_notice", shown_seconds);
    notice.text = notice.notice_text(store.saving());
    notice.top = 0.5f;  // the menu's open middle, clear of its title and buttons
    return true;
}

std::string profile_notice_s::notice_text(ProfileStore::Saving why) const {
    using Saving = ProfileStore::Saving;
    switch (why) {
        case Saving::yes: return "";
        case Saving::another_copy:
            return pick<std::string>("Progress will not be saved: another copy of the game has this profile open",
                                     "进度不会保存：另一个正在运行的游戏正在使用此存档");
        case Saving::read_only:
            return pick<std::string>("Progress will not be saved: the profile is read-only",
                                     "进度不会保存：存档是只读的");
        case Saving::in_memory: break;
    }
    return pick<std::string>("Progress will not be saved: the profile cannot be used (see scrapline.log)",
                             "进度不会保存：存档无法使用（详见 scrapline.log）");
}

}  // namespace sl
