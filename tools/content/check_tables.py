#!/usr/bin/env python3
"""Checks the shipped content/data.xml and content/local.xml for the mistakes the game only logs.

The game's loader accepts much that later reads as 0, never unlocks, or matches the wrong
rows; this script fails loudly instead. Usage: check_tables.py [CONTENT_DIR]
"""

import math
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(__file__))
from make_tables import DATA_FIELDS, DEBUG, GENERAL, LOCAL_FIELDS  # noqa: E402

BOOLEANS = {
    "business": ["unlockbyalignment", "locked"], "quest": ["reset"], "shop": ["isiap", "inshop"],
    "stat": ["reset", "show"], "statistics_events": ["skip", "accum"], "trophy": ["secret"],
    "tutorial": ["loc_swipe", "loc_upgraes", "loc_navigation", "necessary", "loc_buy"],
}
INTEGERS = {
    "boss": ["reward_duration"], "business": ["index", "floor"], "business_upgrade": ["level_max"],
    "customers": ["clicks"], "daily_quest": ["thread"], "daily_reward": ["duration_sec"], "floor": ["index"],
    "gameevent": ["delayHours"], "offer": ["cost", "weight", "duration"], "sellout_pack": ["duration"],
    "shop": ["diamond_cost", "discount"], "skill": ["duration", "cooldown", "ready"],
    "spell": ["mana", "cooldown", "duration"], "stat": ["ivalue"], "upgrade": ["req_level"],
    "bonus": ["ad_x"], "tutorial": ["for_tab", "chain", "thread", "invert"],
}
FLOATS = {
    "business": ["unlock_time_sec", "pow", "time"], "customers": ["scale", "x"], "manager": ["value"],
    "skill": ["value"], "offer": ["amount"], "bonus": ["amount"], "shop": ["amount"],
    "tutorial": ["vignette_alpha", "popup_y", "delay", "arrow_from_y", "arrow_from_x"],
}
BIG_NUMBERS = {
    "boss": ["reward_amount", "health"], "business": ["base_production", "base_price"],
    "daily_quest": ["reward_amount"], "daily_reward": ["amount"], "quest": ["reward_amount"],
}
SPELLS = ["tax_collection", "call_to_arm", "holy_light", "blood_frenzy", "faire_chanting", "moon_blessing",
          "gods_hand", "night_time", "hellfire_blast", "goblins_greed"]
AFFECT_TYPES = ["simple", "pertrophy", "tpercent", "perassistants", "ppspercent", "Holy Bells",
                "Angelic Determination", "Strong Currency", "Slave Trading", "Cheap Materials", "Deadened Muscles",
                "Evil Conquerors", "Death Temples", "Elven Treasure Casing"]
FIXED_STATS = ["gCoins", "gStartCount", "gPlayTime", "gPlayTimeMinutes", "gPlayTimeNotTotal", "gFromStart",
               "gOfflineTotal", "ProfitPerSec", "gspellsused", "gfractionCoins", "gCustomerTotal", "gAllBuild",
               "gClickTotal", "gTreasure", "alignment"]
# Placeholders each localization table may hold; every other brace is shown to the player as it stands.
PLACEHOLDERS = {
    "quest": {"{left}"}, "daily_quest": {"{left}"}, "trophy": {"{value}", "{product}"},
    "upgrade": {"{value}", "{value2}", "{percent-1}", "{percent1-1}", "{percent}", "{product}", "{result}", "{number}",
                "{color}"},
    "affect": {"{value}", "{value2}", "{percent-1}", "{percent1-1}", "{percent}", "{product}", "{result}", "{number}",
               "{count}"},
    "skills": {"{value}", "{value1}", "{value2}", "{duration}", "{percent-1}", "{custom}", "{faction_coins}",
               "{percentFactionCoins}"},
    "offer": {"{x}", "{sec}", "{seconds}", "{value}", "{color}"}, "shop": {"{value}", "{min}", "{hour}"},
    "reward": {"{value}", "{time}"}, "tutorial": {"{count}"},
    "general": {"{name}", "{level}", "{hours}", "{min}", "{hoursmax}", "{value}"},
}
# General texts whose own window fills a placeholder that the other general texts never carry.
ROW_PLACEHOLDERS = {
    "info.business.profit": {"{value}"}, "info.business.percentprofit": {"{value}"}, "nomana_get": {"{value}"},
    "starter_pack_day": {"{day}"}, "house_ad_countdown": {"{left}"},
}
INT32 = 2**31 - 1
errors = []


def fail(message):
    errors.append(message)


def parse_int(text):
    return int(text.strip()) if re.fullmatch(r"\s*[+-]?\d+\s*", text) else None


def parse_float(text):
    return float(text.strip()) if re.fullmatch(r"\s*[+-]?\d+(\.\d*)?([eE][+-]?\d+)?\s*", text) else None


def parse_big(text):
    parts = text.split("#")
    mantissa = parse_float(parts[0])
    if mantissa is None or (len(parts) > 1 and parse_int(parts[1]) is None):
        return None
    return mantissa * 10.0 ** parse_int(parts[1]) if len(parts) > 1 else mantissa


def load(path, fields, settings):
    root = ET.parse(path, parser=ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))).getroot()
    tables = {}
    for name, declared in list(fields.items()) + [(s, "id value") for s in settings]:
        section = root.find(name)
        if section is None:
            fail(f"{path}: section '{name}' is missing")
            continue
        if (section.text or "").strip():
            fail(f"{path}: text inside section '{name}'")
        rows = []
        for child in section:
            if not isinstance(child.tag, str):
                fail(f"{path}: comment inside section '{name}'")
                continue
            missing = [a for a in declared.split() if a not in child.attrib]
            if missing:
                fail(f"{name} row {child.get('id')}: missing {missing}")
            rows.append(dict(child.attrib))
        ids = [r.get("id") for r in rows]
        for dup in {i for i in ids if ids.count(i) > 1}:
            fail(f"{name}: id '{dup}' occurs twice")
        tables[name] = rows
    return tables


def by_id(rows):
    return {r["id"]: r for r in rows}


def split_signature(sig, default):
    head, _, rest = sig.partition(":")
    if ":" in rest:
        second, _, third = rest.partition(":")
        return head, second, third
    return default, head, rest


def check_numbers(d):
    for table, names in BOOLEANS.items():
        for row in d[table]:
            for f in names:
                if row[f] not in ("0", "1"):
                    fail(f"{table} {row['id']}: boolean {f} is '{row[f]}'")
    for kinds, parse in ((INTEGERS, parse_int), (FLOATS, parse_float), (BIG_NUMBERS, parse_big)):
        for table, names in kinds.items():
            for row in d[table]:
                for f in names:
                    value = parse(row[f])
                    if value is None or (parse is parse_int and abs(value) > INT32):
                        fail(f"{table} {row['id']}: {f} '{row[f]}' does not read as a number")
    for row in d["stat_statistics"]:
        if any(parse_int(v) is None for v in row["values"].split(",")):
            fail(f"stat_statistics {row['id']}: values must all be integers")
    settings = {r["id"]: r["value"] for r in d["general"] + d["debug"]}
    for key, _ in GENERAL + DEBUG:
        if key not in settings:
            fail(f"setting {key} is missing")
    if any(parse_int(v) is None for v in settings.get("noenergy.ad_amount", "x").split(",")):
        fail("noenergy.ad_amount must be a list of integers")
    if settings.get("instant_offer.count") != "2":
        fail("instant_offer.count must be 2")


def check_ids(d):
    groups = {
        "business": [r["id"] for r in d["business"]], "upgrade": [r["id"] for r in d["upgrade"]],
        "spell": [r["id"] for r in d["spell"]], "currency": [r["id"] for r in d["currency"]],
    }
    for kind, ids in groups.items():
        for a in ids:
            for b in ids:
                if a != b and a in b:
                    fail(f"{kind} id '{a}' occurs inside '{b}'")
    others = groups["business"] + groups["upgrade"] + groups["spell"]
    for cur in groups["currency"]:
        for other in others:
            if cur in other:
                fail(f"currency id '{cur}' occurs inside '{other}'")
    for spell in groups["spell"]:
        for other in groups["business"] + groups["upgrade"]:
            if spell in other or other in spell:
                fail(f"spell id '{spell}' and '{other}' overlap")
    # Booster grants, spells and managers tag their affects with their own id.
    tags = [r["id"] for r in d["spell"]] + [r["id"] for r in d["manager"]]
    for table, type_field in (("shop", "type"), ("offer", "script"), ("daily_reward", "type"),
                              ("boss", "reward_type"), ("quest", "reward_type"), ("daily_quest", "reward_type")):
        tags += [r["id"] for r in d[table] if r[type_field] == "booster"]
    for dup in {t for t in tags if tags.count(t) > 1}:
        fail(f"affect tag '{dup}' is shared by two owners")


def matched(filter_text, ids):
    return sorted(i for i in ids if filter_text in ("", "*") or i in filter_text)


def check_filters(d):
    ids = {"build": [r["id"] for r in d["business"]], "skill": [r["id"] for r in d["business"]],
           "incustomer": [r["id"] for r in d["business"]], "spell": [r["id"] for r in d["spell"]],
           "upgrade": [r["id"] for r in d["upgrade"]], "currency": [r["id"] for r in d["currency"]]}
    for row in d["stat"]:
        if row["type"] == "collect" and row["goal"] in ids and row["value"] not in ("", "*"):
            listed = sorted(row["value"].split(","))
            if matched(row["value"], ids[row["goal"]]) != listed:
                fail(f"stat {row['id']}: filter '{row['value']}' matches {matched(row['value'], ids[row['goal']])}")
    businesses = [r["id"] for r in d["business"]]
    for row in d["affect"]:
        if row["goal"] == "business" and row["value"] != "*":
            if "," in row["value"]:
                if matched(row["value"], businesses) != sorted(row["value"].split(",")):
                    fail(f"affect {row['id']}: list '{row['value']}' reaches other businesses")
            elif row["value"] not in businesses:
                fail(f"affect {row['id']}: no business '{row['value']}'")
    gcoins = by_id(d["stat"]).get("gCoins")
    if not gcoins or gcoins["goal"] != "currency" or gcoins["reset"] != "1" or gcoins["value"] in ("", "*"):
        fail("gCoins must count the currency goal, reset at abdication and filter the location currencies")
    elif matched(gcoins["value"], ids["currency"]) != ["cap", "coin", "usd"]:
        fail(f"gCoins counts {matched(gcoins['value'], ids['currency'])}")


def check_condition(owner, sig, default, d, rows_of):
    if not sig:
        return
    type_, cid, value = split_signature(sig, default)
    stats = by_id(d["stat"])
    if type_ == "collect":
        if cid not in stats:
            fail(f"{owner}: '{sig}' names no statistic")
        elif stats[cid]["type"] == "calc":
            fail(f"{owner}: '{sig}' waits on a computed statistic, which never updates")
        elif parse_big(value) is None:
            fail(f"{owner}: '{sig}' needs a number")
    elif type_ == "have":
        if cid not in rows_of or value not in rows_of[cid]:
            fail(f"{owner}: '{sig}' names nothing that can be owned")
    elif type_ == "param":
        if stats.get(cid, {}).get("type") != "param":
            fail(f"{owner}: '{sig}' names no param statistic")
    else:
        fail(f"{owner}: '{sig}' has an unknown condition type")


def check_progression(d):
    rows_of = {"upgrade": by_id(d["upgrade"]), "quest": by_id(d["quest"]), "trophy": by_id(d["trophy"])}
    affects = by_id(d["affect"])
    businesses = by_id(d["business"])
    locations = {r["id"] for r in d["location"]}
    currencies = {r["id"] for r in d["currency"]}
    fixed = ["adv.upJeweleryManagerSkill", "adv.upClothingManagerSkill", "adv.upStationaryManagerSkill",
             "bakery.profit1", "alignment.neutral"]
    for uid in fixed:
        if uid not in rows_of["upgrade"]:
            fail(f"upgrade {uid} is missing")
    for table, link, prefix in (("upgrade", "req_upgrade", "upgrade"), ("trophy", "req_trophy", "trophy")):
        previous, thread = "", ""
        for n, row in enumerate(d[table]):
            if n == 0 and row[link] == "prev":
                fail(f"{table} {row['id']}: 'prev' on the first row")
            if row[link] == "prev":
                row[link] = f"have:{prefix}:{previous}"
            elif row[link]:
                row[link] = f"have:{prefix}:{row[link]}"
            thread = row["thread"] = row["thread"] or thread
            previous = row["id"]
    previous = ""
    for n, row in enumerate(d["quest"]):
        if row["req_quest"] == "prev":
            if n == 0:
                fail(f"quest {row['id']}: 'prev' on the first row")
            row["req_quest"] = "have:quest:" + previous
        previous = row["id"]

    goals = set()
    for row in d["upgrade"]:
        owner = "upgrade " + row["id"]
        if not (row["condition1"] or row["req_upgrade"] or row["req_param"]):
            fail(f"{owner}: no unlock condition, so it is never offered")
        check_condition(owner, row["condition1"], "collect", d, rows_of)
        check_condition(owner, row["req_upgrade"], "have", d, rows_of)
        check_condition(owner, row["req_param"], "param", d, rows_of)
        if row["window"] not in ("upgrades", "advanced"):
            fail(f"{owner}: window '{row['window']}'")
        if row["business"] and row["business"] not in businesses:
            fail(f"{owner}: no business '{row['business']}'")
        if row["location"] and row["location"] not in locations:
            fail(f"{owner}: no location '{row['location']}'")
        for price in row["cost"].split(","):
            cur, _, amount = price.rpartition(":")
            if (cur and cur not in currencies) or parse_big(amount) is None:
                fail(f"{owner}: price '{price}'")
        for sig in row["affects"].split(","):
            aid, _, value = sig.partition(":")
            if aid == "param":
                check_condition(owner, "param:" + value.partition(":")[0] + ":x", "param", d, rows_of)
            elif aid not in affects or parse_big(value) is None:
                fail(f"{owner}: affect '{sig}' does not resolve")
            else:
                goals.add(affects[aid]["goal"])
    for goal in ("business", "click", "mana", "assistant", "dt"):
        if goal not in goals:
            fail(f"no upgrade reaches the affect goal '{goal}'")
    if {r["window"] for r in d["upgrade"]} != {"upgrades", "advanced"}:
        fail("upgrades must fill both tabs")
    if not any(r["group"] for r in d["upgrade"]):
        fail("no exclusive upgrade group")

    seen, last = set(), None
    for row in d["trophy"]:
        check_condition("trophy " + row["id"], row["condition1"], "collect", d, rows_of)
        check_condition("trophy " + row["id"], row["condition2"], "collect", d, rows_of)
        check_condition("trophy " + row["id"], row["req_trophy"], "have", d, rows_of)
        if not row["thread"]:
            fail(f"trophy {row['id']}: no thread, never tracked")
        if row["thread"] != last:
            if row["thread"] in seen:
                fail(f"trophy thread '{row['thread']}' is split")
            seen.add(row["thread"])
            last = row["thread"]
        if row["location"] not in locations:
            fail(f"trophy {row['id']}: location '{row['location']}'")

    for row in d["quest"]:
        owner = "quest " + row["id"]
        check_condition(owner, row["condition1"], "collect", d, rows_of)
        check_condition(owner, row["req_quest"], "have", d, rows_of)
        check_condition(owner, row["goal2"], "collect", d, rows_of)
        stat_id, _, amount = row["goal1"].partition(":")
        if not re.fullmatch(r"\d+", amount) or int(amount) > INT32:
            fail(f"{owner}: goal '{row['goal1']}' must be a statistic and whole number")
        check_condition(owner, row["goal1"], "collect", d, rows_of)
        if row["business"] and row["business"] not in businesses:
            fail(f"{owner}: no business '{row['business']}'")
    if "qFirstSpells_1" not in rows_of["quest"]:
        fail("quest qFirstSpells_1 is missing")
    for row in d["daily_quest"]:
        stat_id, _, amount = row["dynamic_goal1"].partition(":")
        if row["dynamic_goal2"] or not re.fullmatch(r"\d+", amount) or int(amount) > INT32:
            fail(f"daily quest {row['id']}: one goal of a statistic and a whole number")
        check_condition("daily quest " + row["id"], row["dynamic_goal1"], "collect", d, rows_of)
    for row in d["spell"]:
        if not row["condition"]:
            fail(f"spell {row['id']}: no unlock condition")
        check_condition("spell " + row["id"], row["condition"], "param", d, rows_of)
    if sorted(r["id"] for r in d["spell"]) != sorted(SPELLS):
        fail("the spell table must hold exactly the ten spells")
    for sig in by_id(d["spell"]).get("faire_chanting", {}).get("value1", "").split(","):
        if sig.partition(":")[0] not in affects:
            fail(f"faire_chanting signature '{sig}' does not resolve")
    stats = by_id(d["stat"])
    for sid in FIXED_STATS:
        if sid not in stats:
            fail(f"statistic {sid} is missing")
    for aid in ("upAllBusiness", "upTreasure", "upApocalypseBusiness", "spNightTime", "spHellfireBlast"):
        if aid not in affects:
            fail(f"affect {aid} is missing")
    for row in d["affect"]:
        if row["type"] not in AFFECT_TYPES or row["action"] not in ("bonus", "multiplier", "max"):
            fail(f"affect {row['id']}: type '{row['type']}' or action '{row['action']}'")
        if row["stackAction"] not in ("", "bonus", "multiplier", "max"):
            fail(f"affect {row['id']}: stack action '{row['stackAction']}'")


def check_economy(d):
    businesses = d["business"]
    for loc in {r["alignment"] for r in businesses}:
        indexes = sorted(int(r["index"]) for r in businesses if r["alignment"] == loc)
        if indexes != list(range(1, len(indexes) + 1)):
            fail(f"business indexes of {loc} must run from 1")
    for row in businesses:
        if not parse_float(row["pow"]) or parse_float(row["pow"]) <= 1:
            fail(f"business {row['id']}: pow must stay above 1")
        if row["affect_profit"] not in by_id(d["affect"]):
            fail(f"business {row['id']}: affect_profit '{row['affect_profit']}'")
    managers = by_id(d["manager"])
    for row in businesses:
        if row["id"] + "1" not in managers:
            fail(f"manager {row['id']}1 is missing")
    if "clothing2" not in managers:
        fail("manager clothing2 is missing")
    bosses = d["boss"]
    if not bosses or bosses[0]["id"] != "boss_first":
        fail("boss_first must open the boss table")
    for loc in by_id(d["location"]):
        scripts = sorted(r["script"] for r in bosses if r["location"] == loc)
        if scripts != ["neutral_easy", "neutral_hard", "neutral_medium"]:
            fail(f"location {loc}: bosses must be one of each behaviour")
    for row in bosses:
        # The health panel splits the icon at "_" and shows nothing for more than two parts.
        if row["icon"].count("_") > 1:
            fail(f"boss {row['id']}: icon '{row['icon']}' has more than one '_'")
        health = parse_big(row["health"])
        if health is None or not 0 < health < 3e38:
            fail(f"boss {row['id']}: health must stay below 3e38")
        if by_id(businesses).get(row["business"], {}).get("alignment") != row["location"]:
            fail(f"boss {row['id']}: business '{row['business']}' is not in {row['location']}")
        if row["attraction"] not in by_id(d["skill"]):
            fail(f"boss {row['id']}: attraction '{row['attraction']}'")
    check_rewards(d)


def check_reward(owner, type_, value, amount, d):
    boosters = by_id(d["booster"])
    if type_ == "currency":
        if value not in by_id(d["currency"]):
            fail(f"{owner}: no currency '{value}'")
        if value == "diamond" and (parse_big(amount) or 0) >= 100:
            fail(f"{owner}: a diamond reward must stay under 100")
    elif type_ == "booster":
        if value not in boosters:
            fail(f"{owner}: no booster '{value}'")
    elif type_ == "cash":
        if value not in by_id(d["location"]):
            fail(f"{owner}: no location '{value}'")
    elif type_ != "mana":
        fail(f"{owner}: reward type '{type_}'")


def check_rewards(d):
    for row in d["quest"]:
        if row["reward_type"] == "booster":
            fail(f"quest {row['id']}: a quest's amount is also its duration, so it cannot grant a booster")
        check_reward("quest " + row["id"], row["reward_type"], row["reward_value"], row["reward_amount"], d)
    for row in d["daily_quest"]:
        check_reward("daily quest " + row["id"], row["reward_type"], row["reward_value"], row["reward_amount"], d)
    for row in d["boss"]:
        check_reward("boss " + row["id"], row["reward_type"], row["reward_value"], row["reward_amount"], d)
    for n, row in enumerate(d["daily_reward"], start=1):
        if row["id"] != f"day{n}":
            fail(f"daily reward {row['id']} must be day{n}")
        check_reward("daily reward " + row["id"], row["type"], row["value"], row["amount"], d)
    cash_locations = set()
    for row in d["shop"]:
        if row["isiap"] == "1" or int(row["diamond_cost"]) <= 0:
            fail(f"shop {row['id']}: must be bought with diamonds")
        if row["type"] == "currency" and row["value"] == "diamond":
            fail(f"shop {row['id']}: no shop row sells diamonds")
        if row["type"] == "cash":
            cash_locations.add(row["value"])
        check_reward("shop " + row["id"], row["type"], row["value"], row["amount"], d)
    if cash_locations != set(by_id(d["location"])):
        fail("every location needs a cash row in the shop")
    values = set()
    for row in d["offer"]:
        if row["script"] == "booster":
            check_reward("offer " + row["id"], "booster", row["script_value"], row["amount"], d)
        elif row["script"] != "cash":
            fail(f"offer {row['id']}: script '{row['script']}'")
        if "profit" not in row["script_value"]:
            values.add(row["script_value"])
    if len(values) < 2:
        fail("offers need two distinct script values without 'profit'")


def check_events(d):
    events = by_id(d["statistics_events"])
    wanted = ["tutorial_begin", "tutorial_complete", "daily_quest_completed", "ads_mana_watched",
              "ads_diamond_watched", "ads_double_watched", "ads_rewarded_loaded", "ads_button_activated",
              "ads_adneeded", "adsplace_inter_diamond", "adsplace_inter_locationchange",
              "adsplace_inter_nomanamanger", "adsplace_inter_io_close", "adsplace_inter_boss_left",
              "adsplace_inter_se_sellout", "adsplace_inter_se_profit", "adsplace_inter_se_autoclick"]
    wanted += ["business_activate_" + r["id"] for r in d["business"]]
    wanted += ["business_open_" + r["id"] for r in d["business"]]
    wanted += ["boss_killed_" + r["id"] for r in d["boss"]]
    wanted += ["buy_" + r["id"].replace(".", "_") for r in d["shop"]]
    wanted += ["instant_offer_buy_" + r["id"].replace(".", "_") for r in d["offer"]]
    wanted += ["location_unlock_" + r["id"] for r in d["location"] if r["id"] != "neutral"]
    for step in d["tutorial"]:
        wanted += ["tutorial_task_start_" + step["id"].replace(".", "_"),
                   "tutorial_task_end_" + step["id"].replace(".", "_")]
    for eid in wanted:
        if eid not in events:
            fail(f"statistics_events has no row '{eid}'")
    counters = ["acc_click", "acc_customer", "acc_upgrade", "acc_quest_claim", "acc_levelup", "acc_skill_use",
                "acc_watch_ad", "acc_instant_offer_buy", "acc_daily_quest_claim", "acc_window_nomana",
                "acc_window_welcome", "acc_diamond_spend_mana", "acc_diamond_spend_offline"]
    counters += ["acc_skill_use_" + r["id"] for r in d["skill"]]
    levels = {}
    for row in d["statistics_events"]:
        if row["accum"] == "1":
            counter = re.sub(r"[\d-]", "", row["id"])
            tail = row["id"][len(counter):]
            if not row["id"].startswith(counter) or not tail.isdigit() or int(tail) <= 0:
                fail(f"counter row '{row['id']}' must be a counter id and a positive threshold")
            levels.setdefault(counter, []).append(int(tail))
    for counter in counters:
        if counter not in levels:
            fail(f"counter '{counter}' has no threshold row")


def check_texts(d, t):
    def need(table, key, fields):
        row = by_id(t[table]).get(key)
        if row is None:
            fail(f"local {table} has no row '{key}'")
            return
        for f in fields:
            if not row[f].strip():
                fail(f"local {table} '{key}': empty {f}")

    for row in d["business"]:
        need("business", row["id"], ["title"])
    for row in d["upgrade"]:
        need("upgrade", row["id"], ["title", "desc", "short_desc"])
    for row in d["trophy"]:
        need("trophy", row["id"], ["title", "desc"])
    for row in d["quest"]:
        need("quest", row["id"], ["title", "short_desc", "desc"])
    for row in d["daily_quest"]:
        need("daily_quest", row["id"], ["title", "desc"])
    for row in d["offer"]:
        need("offer", row["id"], ["title"])
    for row in d["location"]:
        need("location", row["id"], ["title"])
    for row in d["skill"] + d["spell"]:
        need("skills", row["id"], ["title", "short_desc", "full_desc"])
    for row in d["boss"]:
        need("gameevent", row["id"], ["title", "desc"])
        need("reward", f"{row['reward_type']}-{row['reward_value']}", ["title", "desc"])
    for row in d["shop"]:
        need("shop", row["value"] + ("cash" if row["type"] == "cash" else ""), ["text"])
    for pid in ["tutor", "business_open", "boss_defeat", "trap_diamond", "back3", "back5", "back7"]:
        need("push", pid, ["title", "meesage"])
    for row in d["tutorial"]:
        need("tutorial", row["id"], ["desc"])
    need("affect", "short-buy", ["desc"])
    for table in ("quest", "trophy", "upgrade"):
        titles = [r["title"] for r in t[table]]
        for dup in {x for x in titles if titles.count(x) > 1}:
            fail(f"local {table}: title '{dup}' is used twice")
    for table, rows in t.items():
        allowed = PLACEHOLDERS.get(table, set())
        for row in rows:
            for field, value in row.items():
                if field == "id":
                    continue
                for brace in re.findall(r"\{[^}]*\}", value):
                    if brace not in allowed and brace not in ROW_PLACEHOLDERS.get(row["id"], set()):
                        fail(f"local {table} '{row['id']}': placeholder {brace} is never filled")
                if "**" in value or "--" in value:
                    fail(f"local {table} '{row['id']}': marker text in {field}")
    names = t["largenumbers"]
    if len(names) < (len(str(int(sys.float_info.max))) - 4) // 3:
        fail("magnitude names do not reach the largest double")
    shorts = [r["short_form"] for r in names]
    if len(set(shorts)) != len(shorts):
        fail("magnitude short names repeat")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    d = load(os.path.join(content, "data.xml"), DATA_FIELDS, ["debug", "general"])
    t = load(os.path.join(content, "local.xml"), LOCAL_FIELDS, [])
    if not errors:
        check_numbers(d)
        check_ids(d)
        check_filters(d)
        check_events(d)
        check_texts(d, t)
        check_economy(d)
        check_progression(d)
    for message in errors:
        print(message)
    print(f"{len(errors)} problems" if errors else "content is consistent")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
