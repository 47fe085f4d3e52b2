// Every text the game shows, by key: English, then Simplified Chinese. {0}, {1}... stand
// for numbers or names filled in when shown. Keys are grouped by the screen that shows them.
#include <string_view>

#include "engine/ui/Strings.h"

namespace engine::ui {
namespace {

// Each row holds the key, the English text and the Chinese text, in that order. Lookup goes by
// key, so rows may be moved or regrouped freely, but renaming a key also means changing the
// callers that ask for it. The table is constexpr so that complete() below can check it while
// compiling. A text that reads the same in both languages, such as "×", is still written twice,
// because an empty column is refused. A "\n" inside a text is a real line break, as in
// "controls.gestures", whose six lines must be kept in step between the languages by hand.
constexpr StringEntry kTable[] = {
    // shared by several screens
    {"common.home", "HOME", "主菜单"},
    {"common.best", "BEST", "最高分"},
    {"common.you_have", "You have", "你有"},
    {"common.not_enough_coins", "Not enough coins!", "金币不足！"},
    {"common.collect", "COLLECT", "领取"},
    {"common.back", "BACK", "返回"},
    {"common.yes", "YES", "是"},
    {"common.no", "NO", "否"},
    {"common.ok", "OK", "确定"},

    // main menu
    {"menu.title", "BENDRUNNER", "弯道跑者"},
    {"menu.free", "FREE", "免费"},
    {"menu.missions", "MISSIONS", "任务"},
    {"menu.daily_word", "DAILY WORD", "每日单词"},
    {"menu.chest", "CHEST", "宝箱"},
    {"menu.upgrades", "UPGRADES", "升级"},
    {"menu.runners", "RUNNERS", "角色"},
    {"menu.quit", "QUIT", "退出"},
    {"menu.play", "PLAY", "开始"},

    // missions and the objective ladder
    {"missions.title", "MISSIONS", "任务"},
    {"missions.objectives", "OBJECTIVES", "目标"},
    {"mission.coins_500", "Collect 500 coins in one run", "单局收集 500 枚金币"},
    {"mission.score_10000", "Score 10000 in one run", "单局得到 10000 分"},
    {"mission.magnets_5", "Pick up 5 magnets", "拾取 5 个磁铁"},
    {"mission.boosters_3", "Pick up 3 score boosters", "拾取 3 个得分加倍"},
    {"mission.coins_1000", "Collect 1000 coins in one run", "单局收集 1000 枚金币"},
    {"objectives.title", "OBJECTIVES", "目标"},
    {"objectives.hint", "Reach the goal in a run to unlock its button", "在一局中达成目标即可解锁按钮"},
    {"objective.coins", "Collect {0} Coins In Single Run.", "单局收集 {0} 枚金币。"},
    {"objective.distance", "Run {0} Score In Single Run.", "单局跑出 {0} 分。"},
    {"objective.score", "Score {0} Points In Single Run.", "单局得到 {0} 分。"},
    {"objective.magnets", "Pickup {0} Magnets In Single Run.", "单局拾取 {0} 个磁铁。"},
    {"objective.boosters", "Pickup {0} Score Boosters In Single Run.", "单局拾取 {0} 个得分加倍。"},

    // daily word (menu popup and the run's panel)
    {"daily.title", "DAILY WORD", "每日单词"},
    {"daily.caption", "Collect today's letters on the road", "在路上收集今天的字母"},
    {"daily.complete", "WORD COMPLETE!", "单词完成！"},
    {"daily.next_in", "Next word in", "距下一个单词"},
    {"daily.track", "REWARD TRACK", "奖励进度"},
    {"daily.day", "DAY {0}", "第 {0} 天"},
    {"daily.reward", "Reward", "奖励"},

    // upgrades store
    {"store.title", "UPGRADES", "升级"},
    {"store.hint", "Each upgrade: +3 s", "每次升级：+3 秒"},
    {"store.magnet", "MAGNET", "磁铁"},
    {"store.shield", "SHIELD", "护盾"},
    {"store.score_booster", "SCORE x2", "双倍得分"},
    {"store.upgrade", "UPGRADE", "升级"},
    {"store.max", "MAX", "已满级"},
    {"store.fully_upgraded", "Fully upgraded!", "已升到满级！"},
    {"store.upgraded", "Upgraded!", "升级成功！"},

    // runner selection
    {"runners.title", "RUNNERS", "角色"},
    {"runners.buy", "BUY", "购买"},
    {"runners.select", "SELECT", "选择"},
    {"runners.selected", "SELECTED", "已选择"},
    {"runner.mia", "Mia", "米娅"},
    {"runner.jake", "Jake", "杰克"},
    {"runner.robo", "Robo", "罗博"},
    {"runner.grandpa_joe", "Grandpa Joe", "乔爷爷"},

    // settings
    {"settings.title", "SETTINGS", "设置"},
    {"settings.sound", "SOUND", "声音"},
    {"settings.on", "ON", "开"},
    {"settings.off", "OFF", "关"},
    {"settings.music", "MUSIC", "音乐"},
    {"settings.effects", "EFFECTS", "音效"},
    {"settings.tilt", "TILT", "倾斜"},
    {"settings.dead_zone", "DEAD ZONE", "死区"},
    {"settings.level", "LEVEL", "水平"},
    {"settings.calibrate", "CALIBRATE", "校准"},
    {"settings.level_set", "Level set", "已校准"},
    {"settings.language", "LANGUAGE", "语言"},
    {"settings.picture", "PICTURE", "画面"},
    {"quality.auto", "AUTO", "自动"},
    {"quality.high", "HIGH", "高"},
    {"quality.saver", "SAVER", "省电"},
    {"fps.display", "DISPLAY", "跟随屏幕"},
    {"fps.unlimited", "NO CAP", "不限"},
    {"fps.rate", "{0} FPS", "{0} 帧"},
    {"settings.keys", "KEYS", "按键"},
    {"settings.touch", "TOUCH", "触屏"},
    {"settings.adverts", "ADVERTS", "广告"},
    {"settings.privacy", "PRIVACY", "隐私"},
    // Each language's choice is named in its own language.
    {"language.english", "English", "English"},
    {"language.chinese", "中文", "中文"},

    // what the keys do, in the settings and pause lists: {0} the action, {1} its keys
    {"controls.line", "{0}:  {1}", "{0}：{1}"},
    {"controls.swipe_up", "jump", "跳跃"},
    {"controls.swipe_down", "roll", "翻滚"},
    {"controls.swipe_left", "turn left at the next bend", "在下一个弯道左转"},
    {"controls.swipe_right", "turn right at the next bend", "在下一个弯道右转"},
    {"controls.tilt_left", "steer left", "向左移动"},
    {"controls.tilt_right", "steer right", "向右移动"},
    {"controls.pause", "pause the run, or close a popup", "暂停，或关闭弹窗"},
    {"controls.camera_mode", "switch the camera", "切换镜头"},
    {"controls.screenshot", "save a screenshot", "保存截图"},
    {"controls.fullscreen", "toggle fullscreen", "切换全屏"},
    {"controls.quit", "quit the game", "退出游戏"},
    {"controls.gestures",
     "jump:  swipe up\nroll:  swipe down\nturn left at the next bend:  swipe left\nturn right at the next bend:  swipe right\nsteer:  tilt the phone\npause:  the pause button or the back key",
     "跳跃：向上滑动\n翻滚：向下滑动\n在下一个弯道左转：向左滑动\n在下一个弯道右转：向右滑动\n转向：倾斜手机\n暂停：暂停按钮或返回键"},

    // quit and advert questions
    {"quit.title", "QUIT?", "退出？"},
    {"quit.question", "Leave the game?", "要离开游戏吗？"},
    {"adverts.title", "ADVERTS", "广告"},
    {"adverts.question", "Review how adverts may use your data?", "查看广告会如何使用你的数据？"},
    {"adverts.later", "LATER", "以后再说"},
    {"consent.title", "PRIVACY", "隐私"},
    {"consent.body",
     "Adverts keep the game free. With your consent they may be chosen for you; without it they are general.",
     "广告让游戏保持免费。经你同意，广告可能会为你挑选；不同意则只显示一般广告。"},
    {"consent.accept", "ACCEPT", "同意"},
    {"consent.given", "Consent given", "已同意"},
    {"consent.saved", "Saved", "已保存"},

    // the run
    {"countdown.ready", "READY", "各就位"},
    {"countdown.set", "SET", "预备"},
    {"countdown.go", "GO!", "跑！"},
    {"hint.moves_touch", "SWIPE  ↑ jump   ↓ roll   ← → turn", "滑动  ↑ 跳跃   ↓ 翻滚   ← → 转弯"},
    {"hint.moves_keys", "↑ W jump   ↓ S roll   ← → A D turn", "↑ W 跳跃   ↓ S 翻滚   ← → A D 转弯"},
    {"hint.steer_touch", "TILT TO STEER", "倾斜手机来转向"},
    {"hint.steer_keys", "HOLD Q / E TO STEER", "按住 Q / E 转向"},
    {"hint.steer_touch_skip", "TILT TO STEER   ·   TAP TO SKIP", "倾斜手机来转向   ·   点击跳过"},
    {"hint.steer_keys_skip", "HOLD Q / E TO STEER   ·   CLICK OR ENTER TO SKIP", "按住 Q / E 转向   ·   点击或按回车跳过"},
    {"pause.title", "PAUSED", "暂停"},
    {"pause.resume", "RESUME", "继续"},
    {"pause.restart", "RESTART", "重新开始"},
    {"pause.controls", "CONTROLS", "操作"},
    {"revive.title", "SAVE ME!", "救救我！"},
    {"revive.prompt", "Continue from the last checkpoint", "从上一个检查点继续"},
    {"revive.free", "FREE REVIVE", "免费复活"},
    {"revive.or_video", "watch a short video", "看一段短视频"},
    {"revive.no_thanks", "NO THANKS", "不用了"},
    {"gameover.title", "GAME OVER", "游戏结束"},
    {"gameover.score", "SCORE", "得分"},
    {"gameover.coins", "COINS", "金币"},
    {"gameover.new_best", "NEW BEST", "新纪录"},
    {"gameover.new_best_score", "NEW BEST {0}", "新纪录 {0}"},
    {"gameover.double_coins", "DOUBLE COINS", "金币翻倍"},
    {"gameover.again", "AGAIN", "再来一次"},

    // reward prompts and the advert dialogs
    {"prompt.revive", "Watch a video to revive", "观看视频复活"},
    {"prompt.double_coins", "Watch a video to double your coins", "观看视频获得双倍"},
    {"prompt.free_coins", "Watch a video for a reward", "观看视频获得奖励"},
    {"prompt.unlock", "Watch a video to unlock", "观看视频解锁"},
    {"advert.reward_title", "WATCH A VIDEO", "观看视频"},
    {"advert.cancel", "CANCEL", "取消"},
    {"advert.watch", "WATCH", "观看"},
    {"advert.break_title", "TAKE A BREAK", "休息一下"},
    {"advert.break_question", "Watch a video before you go on?", "看一段视频再继续吗？"},
    {"advert.no_thanks", "NO THANKS", "不用了"},
    {"advert.loading", "Loading…", "加载中…"},
    // the desktop's stand-in for the host app's adverts
    {"advert.video", "Rewarded video", "激励视频"},
    {"advert.interstitial", "Interstitial advert", "插屏广告"},
    {"advert.badge", "AD", "广告"},
    {"advert.stand_in", "desktop stand-in for the host app's advert", "桌面版代替宿主应用显示的广告"},
    {"advert.close", "×", "×"},

    // treasure chest
    {"chest.title", "MYSTERY CHEST", "神秘宝箱"},
    {"chest.hint", "Keep tapping the chest to open it!", "连续点击宝箱，把它打开！"},
    {"chest.tap", "The faster you tap, the faster it opens", "点得越快，开得越快"},
    {"chest.reward_coins", "Congratulations, you got coins", "恭喜你获得金币"},
    {"chest.ok", "OK", "好的"},

    // privacy information panel and reader
    {"privacy.title", "PRIVACY INFO", "隐私信息"},
    {"privacy.permissions", "Permissions", "权限清单"},
    {"privacy.personal_info", "Personal information collected", "个人信息收集清单"},
    {"privacy.shared_info", "Personal information shared with third parties", "第三方共享个人信息清单"},
    {"privacy.close", "CLOSE", "关闭"},
    {"privacy.back", "BACK", "返回"},
    {"privacy.missing", "(This content cannot be shown right now)", "（内容暂时无法显示）"},

    // the menu's notice when the save file cannot be written
    {"save.cannot_save", "Your progress is shown but cannot be saved ({0})", "进度已显示，但无法保存（{0}）"},
};

// The array's bytes divided by one row's bytes give the row count, so adding or removing a row
// needs no other edit. Both the compile-time check and stringTableSize() use this value.
constexpr std::size_t kSize = sizeof kTable / sizeof kTable[0];

// The slots "{0}".."{9}" a text uses, as bits.
constexpr unsigned slots(std::string_view text) {
    // One bit per slot number, so ten bits at most, which fit any unsigned. The mask records which
    // slots occur, not their order or how often: "{1} of {0}" and "{0}, {1}, {0}" both give 3. A
    // translation may therefore reorder or repeat its slots to suit its grammar.
    unsigned bits = 0;
    // Adding 2 to i, rather than taking 2 from the size, keeps texts shorter than three characters
    // right: the size is unsigned, and 1 - 2 would wrap to a huge bound. The last start tried is
    // three characters before the end, so in "DAY {0}", 7 long, the slot at 4 is still found, as 4
    // + 2 < 7. Only a single digit counts, so "{10}" is plain text here, just as it is for fill()
    // in Strings.cpp; the two must keep the same idea of a slot.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') bits |= 1u << (text[i + 1] - '0');
    // "{0}:  {1}" gives 1 | 2 = 3, and a text without slots gives 0.
    return bits;
}

// Every key has both languages, the same slots in each, and no key comes twice.
constexpr bool complete() {
    // Each row is compared with all the rows after it, so the work grows with the square of the
    // table's size. It is spent while compiling and costs the running game nothing, but compilers
    // limit the steps of a constant evaluation, so a far larger table could reach that limit.
    for (std::size_t i = 0; i < kSize; ++i) {
        // Views make the comparisons below look at the characters and not at the addresses of the
        // literals.
        const std::string_view key = kTable[i].key, en = kTable[i].english, zh = kTable[i].chinese;
        // The same arguments are filled into whichever language is current, so a slot found in
        // only one of them would lose its value in the other. "{0} FPS" and "{0} 帧" both give 1
        // and pass; without its {0} the Chinese text would give 0 and fail. How many arguments the
        // callers pass is not checked here: a slot without one is shown with its braces.
        if (key.empty() || en.empty() || zh.empty() || slots(en) != slots(zh)) return false;
        // Starting at i + 1 meets each pair once and never compares a row with itself. A repeated
        // key has to be refused because the index in Strings.cpp keeps the first row it meets,
        // which would leave the second one unreachable without any sign of it.
        for (std::size_t j = i + 1; j < kSize; ++j)
            if (key == kTable[j].key) return false;
    }
    return true;
}
// A bad row stops the build, so code that finds an entry can use either language without testing
// for an empty text. The message covers all the causes and does not name the row; look first at
// the rows changed last.
static_assert(complete(), "a string-table entry lacks a language, has mismatched {N} slots or repeats a key");

}  // namespace

// Points at the first row. The table has static storage, so pointers to its rows, such as those
// the index in Strings.cpp keeps, stay valid for the whole program. No row marks the end: walk it
// with stringTableSize().
const StringEntry* stringTable() { return kTable; }
// The number of rows, fixed when compiling; valid indices run from 0 to one less.
std::size_t stringTableSize() { return kSize; }

}  // namespace engine::ui
