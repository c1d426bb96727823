// The atlas and sounds the build baked hold everything the game asks for by name.
#include "engine/audio/audio.h"
#include "engine/widgets/sprite_atlas.h"
#include "icon_list.h"

#include "core/safe_file.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

// Both directories are fixed when the test is compiled. The first holds the sources, data.xml and
// the icon list, and the second the atlas and sounds made from them, so the tests can compare what
// is asked for with what was produced.
const std::string kContent = MARROWBY_CONTENT_DIR;
const std::string kPacked = MARROWBY_PACKED_DIR;

// Sprites the interface names in its code rather than through a design table.
const std::vector<std::string> kInterfaceSprites = {"usd",
                                                    "coin",
                                                    "cap",
                                                    "diamond",
                                                    "usd_small",
                                                    "coin_small",
                                                    "cap_small",
                                                    "energy",
                                                    "gold",
                                                    "angels",
                                                    "click",
                                                    "profitup",
                                                    "sellout",
                                                    "trap",
                                                    "lock1",
                                                    "noads",
                                                    "Rating",
                                                    "buttonblue_unpressed",
                                                    "buttonblue_pressed",
                                                    "buttonred_unpressed",
                                                    "buttonred_pressed",
                                                    "bar_filler_usd",
                                                    "bar_filler_coin",
                                                    "bar_filler_cap",
                                                    "dquest_button",
                                                    "dquest_button_completed",
                                                    "jtrophy_panel_color1",
                                                    "jtrophy_panel_color2",
                                                    "jtrophy_panel_color3",
                                                    "jtrophy_panel_color4",
                                                    "iconpanel_color_red",
                                                    "iconpanel_color_blue",
                                                    "iconpanel_color_purple",
                                                    "iconpanel_color_green",
                                                    "back_trophy_color1",
                                                    "back_trophy_color2",
                                                    "back_trophy_color3",
                                                    "back_trophy_color4",
                                                    "panel_drewards_next_back",
                                                    "panel_drewards_next",
                                                    "panel_drewards_take",
                                                    "reward_bottompanel_next",
                                                    "reward_bottompanel_take",
                                                    "small_panel_sprite_next",
                                                    "settings_music_on",
                                                    "settings_music_off",
                                                    "settings_sound_on",
                                                    "settings_sound_off"};

// Every effect the game plays by id; "diamond" is followed by a digit from 1 to 8 chosen at random.
const std::vector<std::string> kEffects = {
    "achievment",    "ad_beep",   "battery",       "boing",         "booster",     "buy",
    "chpok",         "click",     "collect",       "cube_arrived",  "diamond1",    "diamond2",
    "diamond3",      "diamond4",  "diamond5",      "diamond6",      "diamond7",    "diamond8",
    "drop",          "expoint",   "lock",          "paper",         "paper-rev",   "quest_complete",
    "questman_blow", "rustle",    "scream",        "spell",         "swap",        "switch",
    "trophy",        "use_skill", "window_action", "sellout_skill", "click_skill", "profitup_skill",
    "trap_skill"};

// Kept apart from the effects because the length rule is the opposite: music must last at least 30
// seconds, an effect less than 2.
const std::vector<std::string> kMusic = {"music_neutral", "music_trader", "music_apocalypse", "music_boss"};

// The sprites the design tables name: icons of their rows, each business with its large form, spells and
// skills by id, a shop row's large icon for its reward pop-up, and a boss's panel icon before the "_".
std::set<std::string> SpritesOfTheTables() {
    pugi::xml_document doc;
    // EXPECT is used because ASSERT can't return from a function with a result. If loading fails
    // the root is an empty node, the loops below find nothing, and the count at the end fails too.
    EXPECT_TRUE(doc.load_file((kContent + "/data.xml").c_str()));
    std::set<std::string> names;
    const pugi::xml_node root = doc.document_element();
    // A section that is missing gives an empty node without children, so it adds no names and
    // raises no error here. Rows without an icon are skipped.
    for (const char* section : {"booster", "daily_quest", "quest", "shop", "trophy", "upgrade", "bonus"})
        for (pugi::xml_node row : root.child(section).children())
            if (std::string icon = row.attribute("icon").value(); !icon.empty()) {
                names.insert(icon);
                // The section is a plain C string, so it is wrapped in a string_view to compare
                // its letters and not its address. A shop icon "chest" would ask for both "chest"
                // and "chest_big".
                if (std::string_view(section) == "shop")
                    names.insert(icon + "_big");
            }
    for (pugi::xml_node row : root.child("business").children()) {
        // Here the id itself is the sprite name. Unlike the icons above it is not checked for
        // being empty, so a row without an id enters an empty name and is not passed over.
        names.insert(row.attribute("id").value());
        names.insert(std::string(row.attribute("id").value()) + "_big");
    }
    for (const char* section : {"spell", "skill"})
        for (pugi::xml_node row : root.child(section).children())
            names.insert(row.attribute("id").value());
    // An icon "ogre_panel" would add "ogre_panel" and "ogre". Without a "_" find returns npos,
    // substr then gives the whole name again, and the set keeps it once.
    for (pugi::xml_node row : root.child("boss").children()) {
        const std::string icon = row.attribute("icon").value();
        names.insert(icon);
        names.insert(icon.substr(0, icon.find('_')));
    }
    // A lower bound on distinct names. Without it an empty or renamed table would shorten the list
    // and the atlas test would pass while checking little.
    EXPECT_GT(names.size(), 60u) << "the tables were not read";
    return names;
}

TEST(PackedOutputs, AtlasHoldsEverySpriteTheGameNamesOnOnePage) {
    auto atlas = engine::SpriteAtlas::Load(kPacked + "/atlas.png", kPacked + "/atlas.txt");
    ASSERT_TRUE(atlas);
    // The interface draws from a single texture, so a second page would hide sprites from it.
    EXPECT_FALSE(core::ReadFile(kPacked + "/atlas_2.txt"));

    // Names from three sources are merged: the design tables, the list in this test and the icon
    // list of the atlas. The set removes duplicates, so a sprite missing from the atlas is
    // reported once even if several sources name it.
    std::set<std::string> wanted = SpritesOfTheTables();
    wanted.insert(kInterfaceSprites.begin(), kInterfaceSprites.end());
    auto list = core::ReadFile(kContent + "/icons/icons.txt");
    ASSERT_TRUE(list);
    // `icons` is a data member of the temporary result, so the loop's reference keeps the whole
    // result alive until the loop ends. Reaching it through a function that returns a reference
    // would not extend its life in the same way.
    for (const pack::IconOptions& icon : pack::ParseIconList(*list, "icons.txt").icons)
        wanted.insert(icon.name);
    // EXPECT lets the loop go on, so one run lists all the missing sprites.
    for (const std::string& name : wanted)
        EXPECT_TRUE(atlas->Has(name)) << "no sprite " << name;
}

TEST(PackedOutputs, EverySoundTheGamePlaysIsRenderedAndMusicLoopsLastHalfAMinute) {
    for (const std::string& id : kEffects) {
        // The id is the file name without its ending, so "buy" is read from sounds/buy.wav in the
        // packed directory. A new effect has to be added to the list above to be covered.
        auto clip = engine::AudioClip::LoadWav(fmt::format("{}/sounds/{}.wav", kPacked, id));
        // The clip is used right after this, so a file that can't be loaded ends the test here,
        // and later ids are not tried. A wrong length is just noted and the loop goes on.
        ASSERT_TRUE(clip) << id;
        // The lower bound catches a file that loads but holds next to no sound. Both bounds are
        // strict, so an effect of exactly 2 seconds fails.
        EXPECT_GT(clip->Length(), 0.01f) << id;
        EXPECT_LT(clip->Length(), 2.0f) << id << " is not a short effect";
    }
    for (const std::string& id : kMusic) {
        auto clip = engine::AudioClip::LoadWav(fmt::format("{}/sounds/{}.wav", kPacked, id));
        ASSERT_TRUE(clip) << id;
        // The limit is inclusive, so a loop of exactly 30 seconds passes.
        EXPECT_GE(clip->Length(), 30.0f) << id;
    }
}

} // namespace
