/*
 * Holds compile-time text ids, a few text colours, the content download path and the build
 * version. The ids are plain C strings told apart by name prefix alone, so the compiler accepts an
 * id of one group where another is meant. The same text can occur in several groups: "diamond" is
 * an upgrade currency, a sprite, a tag, a currency and a reward kind. Compare ids as text, through
 * std::string or strcmp, since == on two const char pointers compares addresses. Being inline, the
 * constants can be included by many source files without a duplicate definition.
 */
#pragma once

#include <string>

/// The fixed ids that the whole game shares: tutorial steps and actions, skills, businesses, sounds, sprites,
/// scenes, tags, locations, currencies, reward kinds, stored preferences and text colours.
namespace Constants {

// The constant's name drops the dot of the id, so read the value and not the name: TUTOR_25 is
// "tutor_2.5", but TUTOR_10 is "tutor_10". The numbered ids are listed in number order, which text
// order does not follow: "tutor_10" sorts before "tutor_2.5".
inline constexpr const char* TUTOR_25 = "tutor_2.5";
inline constexpr const char* TUTOR_3 = "tutor_3";
inline constexpr const char* TUTOR_42 = "tutor_4.2";
inline constexpr const char* TUTOR_51 = "tutor_5.1";
inline constexpr const char* TUTOR_52 = "tutor_5.2";
inline constexpr const char* TUTOR_53 = "tutor_5.3";
inline constexpr const char* TUTOR_54 = "tutor_5.4";
inline constexpr const char* TUTOR_71 = "tutor_7.1";
inline constexpr const char* TUTOR_72 = "tutor_7.2";
inline constexpr const char* TUTOR_803 = "tutor_8.03";
inline constexpr const char* TUTOR_805 = "tutor_8.05";
// As a number this falls between 8.05 and 8.9, though the digits in the name suggest a larger one.
inline constexpr const char* TUTOR_8056 = "tutor_8.056";
inline constexpr const char* TUTOR_89 = "tutor_8.9";
inline constexpr const char* TUTOR_9 = "tutor_9";
inline constexpr const char* TUTOR_91 = "tutor_9.1";
inline constexpr const char* TUTOR_10 = "tutor_10";
inline constexpr const char* TUTOR_INVESTOR = "tutor_investor";

inline constexpr const char* TUTOR_ACTION_SWIPE = "swipe";
inline constexpr const char* TUTOR_ACTION_CLICK = "click";
inline constexpr const char* TUTOR_ACTION_CURRENCY = "currency";
inline constexpr const char* TUTOR_ACTION_WAITSKILL = "waitskill";
inline constexpr const char* TUTOR_ACTION_TAP = "tap";
inline constexpr const char* TUTOR_ACTION_COLLECT = "collect";
// Starts with the whole text of "collect", so tell the two apart by comparing the full string, not
// a prefix.
inline constexpr const char* TUTOR_ACTION_COLLECT_CUSTOMER = "collect_customer";
inline constexpr const char* TUTOR_ACTION_MANAGERCLICK = "managerclick";

inline constexpr const char* MANAGER_SKILL_SELLOUT = "sellout";
// "click" is also a tutorial action, a sound and a sprite; changing one of these constants leaves
// the other three as they are.
inline constexpr const char* MANAGER_SKILL_CLICK = "click";
inline constexpr const char* MANAGER_SKILL_PROFITUP = "profitup";
inline constexpr const char* MANAGER_SKILL_TRAP = "trap";

inline constexpr const char* BUSINESS_ID_CLOTHING = "clothing";
// The value has one more "e" than the constant's name; a lookup by text needs this exact spelling.
inline constexpr const char* BUSINESS_ID_JEWELRY = "jewelery";
inline constexpr const char* BUSINESS_ID_BAKERY = "bakery";

// These two repeat the texts of CURRENCY_LEVEL_NEUTRAL and CURRENCY_DIAMOND, so a changed currency
// id has to be changed in both places.
inline constexpr const char* UPGRADE_CURRENCY_USD = "usd";
inline constexpr const char* UPGRADE_CURRENCY_DIAMOND = "diamond";
inline constexpr const char* UPGRADE_WINDOW_REGULAR = "upgrades";
inline constexpr const char* UPGRADE_WINDOW_ADVANCED = "advanced";

inline constexpr const char* SOUND_SWAP = "swap";
inline constexpr const char* SOUND_BUY = "buy";
inline constexpr const char* SOUND_BOING = "boing";
inline constexpr const char* SOUND_CLICK = "click";
inline constexpr const char* SOUND_WINDOW_ACTION = "window_action";
inline constexpr const char* SOUND_TROPHY = "trophy";
inline constexpr const char* SOUND_AD_BEEP = "ad_beep";
inline constexpr const char* SOUND_ACHIEVMENT = "achievment";
inline constexpr const char* SOUND_COLLECT = "collect";
inline constexpr const char* SOUND_LOCK = "lock";
inline constexpr const char* SOUND_SWITCH = "switch";
inline constexpr const char* SOUND_BOOSTER = "booster";
inline constexpr const char* SOUND_SPELL = "spell";
inline constexpr const char* SOUND_PAPER = "paper";
// Joined by a hyphen, where sounds such as "ad_beep" and "use_skill" use an underscore.
inline constexpr const char* SOUND_PAPER_REV = "paper-rev";
inline constexpr const char* SOUND_USE_SKILL = "use_skill";
inline constexpr const char* SOUND_CHPOK = "chpok";
inline constexpr const char* SOUND_SCREAM = "scream";

// The money, cap and coin icons carry the same texts as the level currencies "usd", "cap" and
// "coin"; their small variants add "_small".
inline constexpr const char* SPRITE_ICON_MONEY = "usd";
inline constexpr const char* SPRITE_ICON_MONEY_SMALL = "usd_small";
inline constexpr const char* SPRITE_ICON_ENERGY = "energy";
inline constexpr const char* SPRITE_ICON_CAP = "cap";
inline constexpr const char* SPRITE_ICON_CAP_SMALL = "cap_small";
inline constexpr const char* SPRITE_ICON_DIAMOND = "diamond";
inline constexpr const char* SPRITE_ICON_COIN = "coin";
inline constexpr const char* SPRITE_ICON_COIN_SMALL = "coin_small";
inline constexpr const char* SPRITE_LOCK_1 = "lock1";
// Each filler is "bar_filler_" plus a level currency id: "usd" gives "bar_filler_usd".
inline constexpr const char* SPRITE_BAR_TOP_MONEY_FILLER = "bar_filler_usd";
inline constexpr const char* SPRITE_BAR_TOP_CAP_FILLER = "bar_filler_cap";
inline constexpr const char* SPRITE_BAR_TOP_COIN_FILLER = "bar_filler_coin";
inline constexpr const char* SPRITE_MUSIC_DISABLED = "settings_music_off";
inline constexpr const char* SPRITE_MUSIC_ENABLED = "settings_music_on";
inline constexpr const char* SPRITE_SOUND_DISABLED = "settings_sound_off";
inline constexpr const char* SPRITE_SOUND_ENABLED = "settings_sound_on";
// Each look is a pair that differs only in its ending, red for MULTI_MAX and blue for
// MULTI_NORMAL; swap both halves together or the button changes colour when pressed.
inline constexpr const char* SPRITE_BTN_NORM_MULTI_MAX = "buttonred_unpressed";
inline constexpr const char* SPRITE_BTN_PRESS_MULTI_MAX = "buttonred_pressed";
inline constexpr const char* SPRITE_BTN_NORM_MULTI_NORMAL = "buttonblue_unpressed";
inline constexpr const char* SPRITE_BTN_PRESS_MULTI_NORMAL = "buttonblue_pressed";
inline constexpr const char* SPRITE_DAILY_QUEST_COMPLETE = "dquest_button_completed";
// The incomplete state is the bare name; the complete one adds "_completed".
inline constexpr const char* SPRITE_DAILY_QUEST_INCOMPLETE = "dquest_button";
// The four skill sprites have the same texts as the MANAGER_SKILL ids, so a skill's id also names
// its sprite; a renamed skill needs both changed to keep that match.
inline constexpr const char* SPRITE_SKILL_CLICK = "click";
inline constexpr const char* SPRITE_SKILL_PROFITUP = "profitup";
inline constexpr const char* SPRITE_SKILL_SELLOUT = "sellout";
inline constexpr const char* SPRITE_SKILL_TRAP = "trap";
inline constexpr const char* SPRITE_NO_ADS = "noads";

inline constexpr const char* INFO_BUTTON_TROPHY = "info_trophy";
inline constexpr const char* INFO_BUTTON_TOTAL_INCOME = "info_total_income";
inline constexpr const char* INFO_BUTTON_BOSS_VIEWER = "info_boss_viewer";

inline constexpr const char* SCENE_SPLASH_SCREEN = "SplashScreen";
inline constexpr const char* SCENE_MAIN = "Main";
inline constexpr const char* SCENE_LEVEL_MEGA_MALL = "Level_MegaMall";
inline constexpr const char* SCENE_LEVEL_FANTASY = "Level_Fantasy";
// Shortened to "Apo", unlike the alignment id "apocalypse", so neither text can be built from the
// other by adding a prefix.
inline constexpr const char* SCENE_LEVEL_APOCALYPSE = "Level_Apo";

inline constexpr const char* TAG_TRIGGER_CLICK_PEOPLE = "TriggerClickPeople";
inline constexpr const char* TAG_DIAMOND = "diamond";
inline constexpr const char* TAG_GIFT = "gift";
inline constexpr const char* TAG_TUTORIAL_WAYPOINT = "tutorial_waypoint";
inline constexpr const char* TAG_ASSETS_PRELOADER = "AssetsPreloader";
inline constexpr const char* LAYER_PEOPLE = "People";

inline constexpr const char* ALIGMENT_NEUTRAL = "neutral";
// The fantasy alignment's text is "trader", which cannot be guessed from the constant's name or
// from the scene "Level_Fantasy".
inline constexpr const char* ALIGMENT_FANTASY = "trader";
inline constexpr const char* ALIGMENT_APOCALYPSE = "apocalypse";

inline constexpr const char* CURRENCY_PREMUIM = "gold";
inline constexpr const char* CURRENCY_ABDICATE = "angels";
inline constexpr const char* CURRENCY_DIAMOND = "diamond";
// One currency for each of the three alignments above: neutral has "usd", apocalypse "cap" and
// fantasy "coin".
inline constexpr const char* CURRENCY_LEVEL_NEUTRAL = "usd";
inline constexpr const char* CURRENCY_LEVEL_APOCALYPSE = "cap";
inline constexpr const char* CURRENCY_LEVEL_FANTASY = "coin";

inline constexpr const char* REWARD_TYPE_CURRENCY = "currency";
// A kind of its own with the text "cash", although its name extends REWARD_TYPE_CURRENCY.
inline constexpr const char* REWARD_TYPE_CURRENCY_CASH = "cash";
inline constexpr const char* REWARD_TYPE_MANA = "mana";
inline constexpr const char* REWARD_TYPE_BOOSTER = "booster";
inline constexpr const char* REWARD_TYPE_DIAMOND = "diamond";

// Stored values are found by their key, so a renamed key no longer reaches what a player has
// already saved.
inline constexpr const char* PREFKEY_MUSIC = "marrowby_music";
inline constexpr const char* PREFKEY_SOUND = "marrowby_sound";

// Colours as text, with two hex digits each for red, green and blue and no alpha: "#E0BEFF" is
// 224, 190, 255. TextColour below holds its channels as fractions instead.
inline constexpr const char* COLOR_HEX_TEXT_BLACK = "#000000";
inline constexpr const char* COLOR_HEX_TEXT_LIGHT_VIOLET = "#E0BEFF";

inline constexpr const char* TRIGGER_RATE_US_PLAY = "play";

/// The path under the download server's address that holds the content bundles.
inline constexpr const char* ASSET_PATH = "/release/v2/Android/";
/// The content download root: the download server's address followed by the bundles' path.
inline std::string assetURL(const std::string& downloadServer) { return downloadServer + ASSET_PATH; }

/// How long the download overlay takes to fade, in seconds.
inline constexpr float PRELOADER_FADE_DURATION = 0.5f;

/// A text colour: red, green, blue and alpha from 0 to 1.
struct TextColour {
    // Filled by position in this order. A channel left out of the braces becomes 0, so an omitted
    // alpha would mean fully transparent.
    float r, g, b, a;
};
// The divisor must stay a float: 220 / 255 in integers is 0, while 220 / 255.0f is about 0.863.
inline constexpr TextColour COLOR_TEXT_PINK_LIGHT{220 / 255.0f, 187 / 255.0f, 1.0f, 1.0f};
inline constexpr TextColour COLOR_TEXT_PINK_DARK{81 / 255.0f, 66 / 255.0f, 99 / 255.0f, 1.0f};
// Written as rounded fractions; times 255 they come to about 23, 122 and 68.
inline constexpr TextColour COLOR_TEXT_GREEN{0.09f, 0.478f, 0.266f, 1.0f};
inline constexpr TextColour COLOR_TEXT_GRAY{0.5f, 0.5f, 0.5f, 1.0f};
// Mixes both notations: the blue channel, 194 / 255, is about 0.761.
inline constexpr TextColour COLOR_TEXT_BLUE{0.004f, 0.392f, 194 / 255.0f, 1.0f};
inline constexpr TextColour COLOR_TEXT_ORANGE{151 / 255.0f, 52 / 255.0f, 31 / 255.0f, 1.0f};

} // namespace Constants

/// The version of the running build: the version and the build code, "1" each unless the build sets them.
struct BuildVersion {
    // Kept as text, so a plain comparison puts "10" before "9". With both defaults ToString gives
    // "1-1".
    std::string Version = "1";
    std::string BuildCode = "1";

    /// "version-build".
    std::string ToString() const { return Version + "-" + BuildCode; }
};
