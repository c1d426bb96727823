#pragma once

#include "tables/table_row.h"

#include <string>

// The text tables of content/local.xml: every field is a text, named as its attribute (misspellings
// included). Each list gives the attributes in reading order; every one is required on every row.
namespace local {

/// Descriptions of affects, keyed by type, goal and parameter.
// clang-format off
#define LOCAL_AFFECT(F) \
    F(Text, id) \
    F(Text, desc)
// clang-format on
MARROWBY_TABLE(local, affect, LOCAL_AFFECT)

/// Boss names; read only by the loader.
// clang-format off
#define LOCAL_BOSS(F) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(local, boss, LOCAL_BOSS)

/// Business names.
// clang-format off
#define LOCAL_BUSINESS(F) \
    F(Text, id) \
    F(Text, title)
// clang-format on
MARROWBY_TABLE(local, business, LOCAL_BUSINESS)

/// Daily-quest texts.
// clang-format off
#define LOCAL_DAILY_QUEST(F) \
    F(Text, title) \
    F(Text, id) \
    F(Text, desc)
// clang-format on
MARROWBY_TABLE(local, daily_quest, LOCAL_DAILY_QUEST)

/// Game-event texts.
// clang-format off
#define LOCAL_GAMEEVENT(F) \
    F(Text, title) \
    F(Text, id) \
    F(Text, desc)
// clang-format on
MARROWBY_TABLE(local, gameevent, LOCAL_GAMEEVENT)

/// General interface texts.
// clang-format off
#define LOCAL_GENERAL(F) \
    F(Text, text) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(local, general, LOCAL_GENERAL)

/// Magnitude names: row k names 10^(3k + 6).
// clang-format off
#define LOCAL_LARGENUMBERS(F) \
    F(Text, text) \
    F(Text, id) \
    F(Text, short_form)
// clang-format on
MARROWBY_TABLE(local, largenumbers, LOCAL_LARGENUMBERS)

/// Location names.
// clang-format off
#define LOCAL_LOCATION(F) \
    F(Text, id) \
    F(Text, title)
// clang-format on
MARROWBY_TABLE(local, location, LOCAL_LOCATION)

/// Figure names; read only by the loader.
// clang-format off
#define LOCAL_NAME(F) \
    F(Text, id) \
    F(Text, first)
// clang-format on
MARROWBY_TABLE(local, name, LOCAL_NAME)

/// Offer titles.
// clang-format off
#define LOCAL_OFFER(F) \
    F(Text, id) \
    F(Text, title)
// clang-format on
MARROWBY_TABLE(local, offer, LOCAL_OFFER)

/// Local reminder texts.
// clang-format off
#define LOCAL_PUSH(F) \
    F(Text, meesage) \
    F(Text, id) \
    F(Text, title)
// clang-format on
MARROWBY_TABLE(local, push, LOCAL_PUSH)

/// Quest texts.
// clang-format off
#define LOCAL_QUEST(F) \
    F(Text, title) \
    F(Text, short_desc) \
    F(Text, id) \
    F(Text, desc)
// clang-format on
MARROWBY_TABLE(local, quest, LOCAL_QUEST)

/// Reward pop-up texts.
// clang-format off
#define LOCAL_REWARD(F) \
    F(Text, title) \
    F(Text, id) \
    F(Text, desc)
// clang-format on
MARROWBY_TABLE(local, reward, LOCAL_REWARD)

/// Rival names; read only by the loader.
// clang-format off
#define LOCAL_RIVAL(F) \
    F(Text, company) \
    F(Text, id) \
    F(Text, name)
// clang-format on
MARROWBY_TABLE(local, rival, LOCAL_RIVAL)

/// Shop row texts.
// clang-format off
#define LOCAL_SHOP(F) \
    F(Text, text) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(local, shop, LOCAL_SHOP)

/// Manager skill texts.
// clang-format off
#define LOCAL_SKILLS(F) \
    F(Text, short_desc) \
    F(Text, full_desc) \
    F(Text, id) \
    F(Text, title)
// clang-format on
MARROWBY_TABLE(local, skills, LOCAL_SKILLS)

/// Trophy texts.
// clang-format off
#define LOCAL_TROPHY(F) \
    F(Text, title) \
    F(Text, id) \
    F(Text, desc)
// clang-format on
MARROWBY_TABLE(local, trophy, LOCAL_TROPHY)

/// Tutorial step texts.
// clang-format off
#define LOCAL_TUTORIAL(F) \
    F(Text, id) \
    F(Text, desc)
// clang-format on
MARROWBY_TABLE(local, tutorial, LOCAL_TUTORIAL)

/// Upgrade texts.
// clang-format off
#define LOCAL_UPGRADE(F) \
    F(Text, fun) \
    F(Text, title) \
    F(Text, short_desc) \
    F(Text, id) \
    F(Text, desc)
// clang-format on
MARROWBY_TABLE(local, upgrade, LOCAL_UPGRADE)

// Every text table in the order the loader reads them.
// clang-format off
#define LOCAL_DOCUMENT(TABLE) \
    TABLE(affect) \
    TABLE(boss) \
    TABLE(business) \
    TABLE(daily_quest) \
    TABLE(gameevent) \
    TABLE(general) \
    TABLE(largenumbers) \
    TABLE(location) \
    TABLE(name) \
    TABLE(offer) \
    TABLE(push) \
    TABLE(quest) \
    TABLE(reward) \
    TABLE(rival) \
    TABLE(shop) \
    TABLE(skills) \
    TABLE(trophy) \
    TABLE(tutorial) \
    TABLE(upgrade)
// clang-format on

/// Reads content/local.xml from `folder` into every text table; raises tables::LoadError as data::init does.
void init(const std::string& folder);
/// The same from a text; `fileName` only names the document in errors.
void init_from_text(std::string_view xml, std::string_view fileName = "local.xml");
/// Empties every text table.
void free();

} // namespace local

namespace GameUtils {

/// The general text of this id, or "--" + id + "--" (with the lookup's error) when there is none.
std::string GetLocalString(std::string_view id);

} // namespace GameUtils
