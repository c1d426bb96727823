#!/usr/bin/env python3
"""Writes content/data.xml and content/local.xml, the game's design tables and texts.

The regular tables (businesses, upgrades, trophies, quests, magnitude names, analytics
events) are generated from the short lists below; the few hand-written rows sit beside
them as literal data. Run from anywhere: python3 tools/content/make_tables.py
With --check FOLDER it writes nothing and fails when the documents in FOLDER differ from what it would write.
"""

import math
import os
import re
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tutorial_steps  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Every attribute each table declares, in the loader's reading order.
DATA_FIELDS = {
    "affect": "goal stackAction param values value action type id",
    "alignment": "id",
    "asset": "bundleid scene id",
    "bonus": "ad_x script amount icon chance value id",
    "booster": "affectName id icon",
    "boss": "prefab reward_amount scale business script reward_duration location currency health attraction icon reward_type id reward_value",
    "business": "base_production unlock_time_sec customer_min pow customer_max currency attraction_value unlockbyalignment id alignment index locked floor affect_profit time base_price",
    "business_upgrade": "level_max affect base_cost id business",
    "currency": "id fraction",
    "customers": "spawn_chance_min scale x spawn_chance_max clicks id",
    "daily_quest": "reward_amount thread dynamic_goal1 dynamic_goal2 reward_type id icon reward_value",
    "daily_reward": "amount type duration_sec value id",
    "floor": "index id",
    "gameevent": "delayHours id script",
    "location": "currency cost type id",
    "manager": "affect id value",
    "offer": "amount cost script_value weight script duration id",
    "quest": "reset reward_amount thread business goal2 location req_quest goal1 icon reward_type id condition1 reward_value",
    "sellout_pack": "duration id",
    "shop": "isiap diamond_cost value discount amount inshop duration type id icon",
    "skill": "duration cooldown ready affect id value",
    "spell": "fraction affects mana cooldown value2 value1 duration id condition",
    "stat": "reset goal show type value ivalue max_id id",
    "stat_statistics": "values id",
    "statistics_events": "skip adjust_token accum id",
    "trophy": "thread id secret location req_trophy condition2 condition1 icon",
    "tutorial": "for_tab chain loc_swipe loc_upgraes vignette_alpha loc_navigation popup_y id necessary goal thread invert for_window show_arrow delay for_business start_business loc_buy action play_animation arrow_from_y arrow_from_x",
    "upgrade": "comment product business cost req_level id req_trophy group thread script affects window location req_upgrade icon_ns progress icon condition1 req_param",
}

LOCAL_FIELDS = {
    "affect": "id desc",
    "boss": "id",
    "business": "id title",
    "daily_quest": "title id desc",
    "gameevent": "title id desc",
    "general": "text id",
    "largenumbers": "text id short_form",
    "location": "id title",
    "name": "id first",
    "offer": "id title",
    "push": "meesage id title",
    "quest": "title short_desc id desc",
    "reward": "title id desc",
    "rival": "company id name",
    "shop": "text id",
    "skills": "short_desc full_desc id title",
    "trophy": "title id desc",
    "tutorial": "id desc",
    "upgrade": "fun title short_desc id desc",
}

data = {name: [] for name in DATA_FIELDS}
local = {name: [] for name in LOCAL_FIELDS}


def add(table, **fields):
    data[table].append(fields)


def text(table, **fields):
    local[table].append(fields)


def big(value):
    """A big-number text: mantissa, '#', exponent, with three significant digits."""
    if value == 0:
        return "0"
    exponent = int(math.floor(math.log10(abs(value))))
    if exponent < 6:
        return f"{value:.6g}"
    mantissa = round(value / 10**exponent, 2)
    if mantissa >= 10:
        mantissa /= 10
        exponent += 1
    return f"{mantissa:g}#{exponent}"



LOCATIONS = [
    # id, currency, unlock price, title
    ("neutral", "usd", "0", "Sunny Street"),
    ("trader", "coin", "usd:5#9", "Twilight Market"),
    ("apocalypse", "cap", "coin:1#10", "Rusty Wastes"),
]
for loc, cur, cost, title in LOCATIONS:
    add("location", currency=cur, cost=cost, type="city", id=loc)
    add("alignment", id=loc)
    text("location", id=loc, title=title)
add("alignment", id="none")

add("asset", bundleid="locations", scene="Level_Fantasy", id="trader")
add("asset", bundleid="locations", scene="Level_Apo", id="apocalypse")

# Faction currencies come last: the assistant pays into every row from the first one on.
for cur in ["usd", "coin", "cap", "diamond", "angels"]:
    add("currency", id=cur, fraction="")
add("currency", id="gold", fraction="treasure")


def ladder(names, first_price, pows, unlocks, price_step=12.0, payback_step=3.0):
    """Each business costs price_step times the one before and takes payback_step times as long to repay."""
    rows = []
    for n, ((bid, title), pow_, unlock) in enumerate(zip(names, pows, unlocks)):
        price = first_price * price_step**n
        profit = price / (first_price * payback_step**n)
        rows.append((bid, title, float(big(price).replace("#", "e")), float(big(profit).replace("#", "e")), pow_, unlock))
    return rows


BUSINESSES = {
    "neutral": ladder([("bakery", "Bakery"), ("jewelery", "Jewellery Shop"), ("clothing", "Clothes Shop"),
                       ("stationary", "Stationery Shop"), ("electro", "Electronics Store"), ("fastfood", "Burger Bar"),
                       ("toys", "Toy Shop"), ("furniture", "Furniture Store")],
                      4, [1.07, 1.08, 1.09, 1.10, 1.11, 1.12, 1.13, 1.14], [0, 5, 15, 30, 60, 90, 120, 180], price_step=10.0),
    "trader": ladder([("armory", "Armoury"), ("herbalist", "Herbalist"), ("tavern", "Tavern"),
                      ("alchemy", "Alchemy Lab"), ("runestone", "Rune Carver"), ("dragonry", "Dragon Stables")],
                     10, [1.07, 1.08, 1.09, 1.10, 1.11, 1.12], [0, 15, 30, 60, 90, 120]),
    "apocalypse": ladder([("gunshop", "Gun Shop"), ("zombie", "Zombie Farm"), ("scrapyard", "Scrapyard"),
                          ("bunker", "Bunker Diner"), ("garage", "Garage"), ("radio", "Radio Tower")],
                         20, [1.07, 1.08, 1.09, 1.10, 1.11, 1.12], [0, 15, 30, 60, 90, 120]),
}
BUSINESS = {}
ALL_BUSINESSES = []
for loc, rows in BUSINESSES.items():
    for index, (bid, title, price, profit, pow_, unlock) in enumerate(rows, start=1):
        BUSINESS[bid] = dict(loc=loc, title=title, price=price, profit=profit, pow=pow_)
        ALL_BUSINESSES.append(bid)
        cap = "Profit" + bid.capitalize()
        add("business", base_production=big(profit), unlock_time_sec=str(unlock),
            customer_min="1", pow=str(pow_), customer_max="4", currency=dict(l[:2] for l in LOCATIONS)[loc],
            attraction_value="1", unlockbyalignment="1", id=bid, alignment=loc, index=str(index),
            locked="0" if index == 1 else "1", floor="0", affect_profit="skill" + cap, time="1",
            base_price=big(price))
        text("business", id=bid, title=title)
        add("floor", index=str(index), id=bid)
        add("business_upgrade", level_max="500", affect="mul" + cap, base_cost=big(price), id=bid, business=bid)


def level_price(bid, level):
    b = BUSINESS[bid]
    return b["price"] * b["pow"] ** level


def cap(bid):
    return bid[0].upper() + bid[1:]



AFFECT_TEXTS = {}


def affect(aid, goal, param, action, value="", type_="simple", stack=""):
    add("affect", goal=goal, stackAction=stack, param=param, values="", value=value,
        action=action, type=type_, id=aid)


for bid in ALL_BUSINESSES:
    c = cap(bid)
    affect("mul" + c, "business", "profit", "multiplier", bid)
    affect("skillProfit" + c, "business", "profit", "multiplier", bid)
    affect("crit" + c, "business", "clickbonus", "bonus", bid)
    affect("cost" + c, "business", "cost", "multiplier", bid)

LOC_BUSINESSES = {loc: ",".join(b[0] for b in rows) for loc, rows in BUSINESSES.items()}
affect("upAllBusiness", "business", "profit", "multiplier", "*")
affect("upNeutralBusiness", "business", "profit", "multiplier", LOC_BUSINESSES["neutral"])
affect("upTraderBusiness", "business", "profit", "multiplier", LOC_BUSINESSES["trader"])
affect("upApocalypseBusiness", "business", "profit", "multiplier", LOC_BUSINESSES["apocalypse"])
affect("spNightTime", "business", "profit", "multiplier", LOC_BUSINESSES["neutral"])
affect("spHellfireBlast", "business", "profit", "multiplier", LOC_BUSINESSES["apocalypse"])
affect("upAllCost", "business", "cost", "multiplier", "*")
affect("upAllCrit", "business", "clickbonus", "bonus", "*")
affect("upTrophyProfit", "business", "profit", "multiplier", "*", "pertrophy")
affect("upHolyBells", "business", "profit", "multiplier", LOC_BUSINESSES["trader"], "Holy Bells")
affect("upDeathTemples", "business", "profit", "multiplier", LOC_BUSINESSES["apocalypse"], "Death Temples")
affect("upEvilConquerors", "business", "profit", "multiplier", LOC_BUSINESSES["trader"], "Evil Conquerors")
affect("upDeadenedMuscles", "business", "profit", "multiplier", LOC_BUSINESSES["apocalypse"], "Deadened Muscles")
affect("upCheapMaterials", "business", "profit", "multiplier", LOC_BUSINESSES["apocalypse"], "Cheap Materials")
affect("upStrongCurrency", "business", "profit", "multiplier", "*", "Strong Currency")
affect("upAngelicDetermination", "business", "profit", "multiplier", "*", "Angelic Determination")
for loc, *_ in LOCATIONS:
    affect("tap" + cap(loc), "click", loc, "multiplier")
    affect("tapBonus" + cap(loc), "click", loc, "bonus")
affect("tapTrophies", "click", "neutral", "multiplier", "", "pertrophy")
affect("tapMana", "click", "manaclick", "bonus")
affect("upTreasure", "click", "chance", "multiplier")
affect("treasureChance", "click", "basechance", "bonus")
affect("treasurePercent", "click", "chance", "bonus", "", "tpercent")
affect("manaMax", "mana", "max", "bonus")
affect("manaRegen", "mana", "regen", "bonus")
affect("manaRegenBoost", "mana", "regen", "multiplier")
affect("awayHours", "dt", "max", "bonus")
affect("assistProfit", "assistant", "profit", "bonus")
affect("assistChance", "assistant", "chance", "bonus")
affect("assistTeam", "assistant", "profit", "multiplier", "", "perassistants")
affect("boostProfit", "business", "profit", "multiplier", "*", "simple", "max")
affect("boostTap", "click", "neutral", "multiplier", "", "simple", "max")
affect("boostTapTrader", "click", "trader", "multiplier", "", "simple", "max")
affect("boostTapApocalypse", "click", "apocalypse", "multiplier", "", "simple", "max")

# Fallback descriptions by type, goal and param; an upgrade's own text wins over these.
AFFECT_DESC = {
    ("business", "profit", "multiplier"): ("Multiplies the profit of {product} by {value}.", "{product} profit x{value}", "Multiplies the profit of every shop by {value}.", "All profit x{value}"),
    ("business", "clickbonus", "bonus"): ("Adds {value}% to the chance of a lucky tap at {product}.", "+{value}% lucky taps", "Adds {value}% to the chance of a lucky tap everywhere.", "+{value}% lucky taps"),
    ("business", "cost", "multiplier"): ("Level prices of {product} grow {percent-1} more slowly.", "Cheaper levels", "Level prices grow {percent-1} more slowly everywhere.", "Cheaper levels"),
    ("click", "*", "multiplier"): ("Multiplies what a tap earns by {value}.", "Taps x{value}", "", ""),
    ("click", "*", "bonus"): ("Adds {value} to what a tap earns.", "Taps +{value}", "", ""),
    ("mana", "*", "bonus"): ("Adds {value} to your mana.", "Mana +{value}", "", ""),
    ("mana", "*", "multiplier"): ("Mana flows back {percent-1} faster.", "Faster mana", "", ""),
    ("dt", "*", "bonus"): ("Your shops keep earning {value} h longer while you are away.", "+{value} h away", "", ""),
    ("assistant", "*", "bonus"): ("Your assistant works {percent} harder.", "Better assistant", "", ""),
    ("assistant", "*", "multiplier"): ("Your assistants inspire one another.", "Team spirit", "", ""),
}


def affect_texts():
    keys = {}
    for row in data["affect"]:
        goal, param, action = row["goal"], row["param"], row["action"]
        found = AFFECT_DESC.get((goal, param, action)) or AFFECT_DESC.get((goal, "*", action))
        if not found:
            continue
        long_id, short_id, long_all, short_all = found
        suffix = "" if row["value"] == "*" else "-id"
        if row["value"] == "*" and long_all:
            long_id, short_id = long_all, short_all
        key = f"{row['type']}-{goal}-{param}{suffix}"
        keys[key] = long_id
        keys["short-" + key] = short_id
    for key, desc in keys.items():
        text("affect", id=key, desc=desc)
    text("affect", id="short-buy", desc="Levels of {product} bought: {count}.")



def stat(sid, type_="", goal="", value="", reset="0", max_id=""):
    add("stat", reset=reset, goal=goal, show="1", type=type_, value=value, ivalue="0", max_id=max_id, id=sid)


stat("gCoins", "collect", "currency", "usd,coin,cap", reset="1")
stat("gStartCount", "collect", "start", "*")
stat("gPlayTime")
stat("gPlayTimeMinutes")
stat("gPlayTimeNotTotal", reset="1")
stat("gFromStart")
stat("gOfflineTotal")
stat("ProfitPerSec", "calc")
stat("gspellsused", "collect", "spell", "*")
stat("gfractionCoins", "collect", "currency", "gold")
stat("gCustomerTotal", "collect", "customer", "*")
stat("gDiamondCustomers", "collect", "customer", "diamond")
stat("gShopVisitors", "collect", "incustomer", "*")
stat("gAllBuild", "collect", "build", "*", reset="1", max_id="gBestBuild")
stat("gBestBuild")
stat("gClickTotal", "collect", "click", "*")
stat("gTreasure", "collect", "currency", "gold,diamond")
stat("gUpgrades", "collect", "upgrade", "*", reset="1")
stat("gSkillsUsed", "collect", "skill", "*")
stat("gGifts", "collect", "gift", "*")
stat("gAdsWatched", "collect", "ad", "*")
stat("gManaGained", "collect", "mana", "*")
stat("gAssistant", "collect", "assistant", "*")
stat("gDiamonds", "collect", "currency", "diamond")
stat("gAngels", "collect", "currency", "angels")
stat("gEarnUsd", "collect", "currency", "usd")
stat("gEarnCoin", "collect", "currency", "coin")
stat("gEarnCap", "collect", "currency", "cap")
stat("alignment", "param")
for loc, *_ in LOCATIONS:
    stat("build" + cap(loc), "collect", "build", LOC_BUSINESSES[loc], reset="1")
for bid in ALL_BUSINESSES:
    stat("build" + cap(bid), "collect", "build", bid, reset="1")
    stat("skill" + cap(bid), "collect", "skill", bid)

add("stat_statistics", values="10,100,1000", id="clicks")
add("stat_statistics", values="1,5,10,50", id="upgrades")


UPGRADE_LEVELS = [10, 25, 50, 75, 100, 150, 200, 300]
# An upgrade costs this many times the level it waits for, and multiplies its business's profit so much.
UPGRADE_PRICE_FACTOR = 30
UPGRADE_PROFIT_FACTOR = 2
UPGRADE_KINDS = ["mul", "mul", "crit", "mul", "mul", "cost", "mul", "mul"]
UPGRADE_NAMES = {
    "bakery": ["Stone Oven", "Sourdough Starter", "Lucky Pretzel", "Cream Piping", "Night Shift Bakers", "Bulk Flour", "Wedding Cakes", "Royal Warrant"],
    "jewelery": ["Polishing Cloth", "Velvet Trays", "Shining Window", "Gold Leaf", "Gem Cutter", "Bulk Silver", "Diamond Vault", "Crown Jewels"],
    "clothing": ["Extra Hangers", "Fitting Rooms", "Sale Rack", "Designer Labels", "Sewing Team", "Cloth Bolts", "Fashion Show", "Famous Brand"],
    "stationary": ["Sharp Pencils", "Coloured Inks", "Sticker Bonus", "Leather Diaries", "Print Corner", "Paper Mill Deal", "Fountain Pens", "School Contract"],
    "electro": ["Demo Screens", "Extended Warranty", "Gadget Raffle", "Smart Speakers", "Repair Desk", "Wholesale Chips", "Robot Helpers", "Tech Expo"],
    "fastfood": ["Hot Griddle", "Secret Sauce", "Free Fries", "Drive Through", "Double Patty", "Bulk Buns", "Late Opening", "Burger Empire"],
    "toys": ["Bright Shelves", "Wind-up Robots", "Surprise Box", "Puppet Show", "Building Bricks", "Toy Factory Deal", "Giant Teddy", "Toy Parade"],
    "furniture": ["Comfy Cushions", "Show Rooms", "Free Delivery", "Oak Tables", "Carpenter Crew", "Timber Yard", "Designer Sofas", "Palace Orders"],
    "armory": ["Whetstone", "Chain Mail", "Lucky Horseshoe", "Steel Forge", "Master Smith", "Ore Caravan", "Enchanted Blades", "Knight Orders"],
    "herbalist": ["Drying Racks", "Moon Herbs", "Four-leaf Clover", "Healing Teas", "Greenhouse", "Seed Sacks", "Rare Roots", "Royal Remedy"],
    "tavern": ["Warm Hearth", "Honey Mead", "Bard Night", "Roast Boar", "Extra Rooms", "Barrel Deal", "Fiddlers", "Famous Inn"],
    "alchemy": ["Glass Flasks", "Bubbling Cauldron", "Lucky Potion", "Golden Elixir", "Apprentices", "Cheap Reagents", "Philosopher Notes", "Grand Formula"],
    "runestone": ["Chisel Set", "Glowing Runes", "Rune of Fortune", "Runic Arches", "Carving Guild", "Quarry Rights", "Ancient Tablets", "Rune Circle"],
    "dragonry": ["Warm Straw", "Dragon Saddles", "Egg Hunt", "Sky Rides", "Dragon Tamers", "Fire Wood Deal", "Golden Hoard", "Dragon Races"],
    "gunshop": ["Oiled Racks", "Spare Parts", "Lucky Bullet", "Custom Grips", "Range Lane", "Scrap Metal Deal", "Cannon Corner", "Wasteland Legend"],
    "zombie": ["Sturdy Fences", "Brain Snacks", "Lucky Zombie", "Zombie Choir", "Night Herders", "Cheap Feed", "Zombie Circus", "Undead Ranch"],
    "scrapyard": ["Magnet Crane", "Sorting Belt", "Treasure Pile", "Metal Press", "Scrap Crew", "Free Junk", "Car Crusher", "Scrap Kingdom"],
    "bunker": ["Tin Plates", "Bean Stew", "Lucky Can", "Mushroom Farm", "Soup Kitchen", "Canned Stock", "Hot Showers", "Bunker Feast"],
    "garage": ["Tool Wall", "Spare Tyres", "Lucky Spanner", "Turbo Kits", "Mechanic Crew", "Salvage Yard", "Monster Trucks", "Road Warriors"],
    "radio": ["Tall Antenna", "Morning Show", "Lucky Call-in", "Loud Speakers", "Night DJ", "Cheap Batteries", "Signal Tower", "Voice of the Wastes"],
}
UPGRADE_FUN = ["Customers can smell it from the corner.", "Word travels fast.", "Fortune smiles on the bold.",
               "Quality sells itself.", "Many hands, light work.", "Buy more, pay less.",
               "The talk of the town.", "Everyone wants one now."]
UPGRADE_ICONS = {"mul": "upgrade_profit", "crit": "upgrade_luck", "cost": "upgrade_cost"}


def upgrade(uid, business, loc, cost, affects, condition1, window="upgrades", req_level=0, group="",
            thread="", progress="1", req_upgrade="", req_param="", icon="upgrade_profit", comment=""):
    add("upgrade", comment=comment, product=business, business=business, cost=",".join(cost),
        req_level=str(req_level), id=uid, req_trophy="", group=group, thread=thread, script="",
        affects=",".join(affects), window=window, location=loc, req_upgrade=req_upgrade, icon_ns=icon,
        progress=progress, icon=icon, condition1=condition1, req_param=req_param)


def upgrade_text(uid, title, desc, short, fun):
    text("upgrade", fun=fun, title=title, short_desc=short, id=uid, desc=desc)


# The three manager upgrades every new game starts with; they are bought, never offered.
for bid in ["jewelery", "clothing", "stationary"]:
    uid = f"adv.up{cap(bid)}ManagerSkill"
    upgrade(uid, bid, "neutral", ["1#30"], [f"crit{cap(bid)}:1"], "have:upgrade:" + uid,
            window="advanced", thread="managers", icon="upgrade_manager")
    upgrade_text(uid, f"{BUSINESS[bid]['title']} Manager", f"A manager runs the {BUSINESS[bid]['title'].lower()} and adds 1% to its lucky taps.",
                 "Manager on duty", "Never late, never tired.")

# Shops whose name is a plural take a plural verb.
PLURAL_BUSINESSES = {"dragonry"}
for bid in ALL_BUSINESSES:
    b = BUSINESS[bid]
    c = cap(bid)
    loc = b["loc"]
    first = True
    if bid == "bakery":
        upgrade("bakery.profit1", bid, loc, ["50"], ["mulBakery:2"], "buildBakery:5", req_level=5,
                thread=bid, progress="0")
        upgrade_text("bakery.profit1", "Fresh Rolls", "Fresh rolls every morning: the bakery earns {value} times as much.",
                     "Bakery profit x{value}", "Nothing beats the smell of fresh bread.")
        first = False
    for stage, (level, kind) in enumerate(zip(UPGRADE_LEVELS, UPGRADE_KINDS), start=1):
        uid = f"{bid}.lv{level:03d}"
        price = level_price(bid, level) * UPGRADE_PRICE_FACTOR
        if kind == "mul":
            sig, desc, short = f"mul{c}:{UPGRADE_PROFIT_FACTOR}", f"The {b['title'].lower()} {'earn' if bid in PLURAL_BUSINESSES else 'earns'} {{value}} times as much.", f"{b['title']} profit x{{value}}"
        elif kind == "crit":
            sig, desc, short = f"crit{c}:5", f"Adds {{value}}% to the chance of a lucky triple tap at the {b['title'].lower()}.", "+{value}% lucky taps"
        else:
            sig, desc, short = f"cost{c}:1.02", f"Level prices of the {b['title'].lower()} grow {{percent-1}} more slowly.", "Cheaper levels"
        upgrade(uid, bid, loc, [big(price)], [sig], f"build{c}:{level}", req_level=level,
                thread=bid if first else "", progress=str(stage), icon=UPGRADE_ICONS[kind])
        upgrade_text(uid, UPGRADE_NAMES[bid][stage - 1], desc, short, UPGRADE_FUN[stage - 1])
        first = False

# The neutral alignment unlocks the first spells once the first spell quest is claimed.
upgrade("alignment.neutral", "", "neutral", ["200"], ["param:alignment:neutral"], "have:quest:qFirstSpells_1",
        window="upgrades", group="alignment", thread="alignment", icon="upgrade_spell")
upgrade_text("alignment.neutral", "Street Magic", "Join the street's old magic circle and learn your first spells.",
             "Unlocks spells", "A little magic goes a long way.")

ADVANCED = [
    # id, location, cost, affects, condition, group, title, desc, short
    ("adv.streetLights", "neutral", ["5#4"], ["upNeutralBusiness:2"], "gAllBuild:100", "", "Street Lights", "Warm lamps keep shoppers out late: every shop on the street earns {value} times as much.", "Street profit x{value}"),
    ("adv.marketDay", "neutral", ["5#6"], ["upNeutralBusiness:3"], "gAllBuild:250", "", "Market Day", "A weekly market fills the street: every shop earns {value} times as much.", "Street profit x{value}"),
    ("adv.townFair", "neutral", ["5#9"], ["upNeutralBusiness:5"], "gAllBuild:600", "", "Town Fair", "The whole town comes to the fair: every shop earns {value} times as much.", "Street profit x{value}"),
    ("adv.tapGloves", "neutral", ["500"], ["tapNeutral:2"], "gClickTotal:200", "", "Tapping Gloves", "Soft gloves for busy fingers: a tap on the street earns {value} times as much.", "Taps x{value}"),
    ("adv.tapRings", "neutral", ["2#5"], ["tapBonusNeutral:50"], "gClickTotal:1000", "", "Lucky Rings", "Every tap on the street earns {value} more.", "Taps +{value}"),
    ("adv.tapTrophies", "neutral", ["1#7"], ["tapTrophies:0.05"], "gClickTotal:3000", "", "Trophy Cabinet", "Each trophy you hold makes a tap on the street earn a little more.", "Taps grow with trophies"),
    ("adv.focusShops", "neutral", ["1#8"], ["upAllBusiness:2"], "gUpgrades:30", "focus", "Shopkeeper's Path", "Choose the shops: every business earns {value} times as much. You can only walk one path.", "All profit x{value}"),
    ("adv.focusTaps", "neutral", ["1#8"], ["tapNeutral:10"], "gUpgrades:30", "focus", "Tapper's Path", "Choose your fingers: a tap on the street earns {value} times as much. You can only walk one path.", "Taps x{value}"),
    ("adv.focusMana", "neutral", ["1#8"], ["manaMax:100", "manaRegen:1"], "gUpgrades:30", "focus", "Mage's Path", "Choose magic: {value} more mana and {value2} more mana every second. You can only walk one path.", "More mana"),
    ("adv.manaWell", "neutral", ["2#4"], ["manaMax:50"], "gspellsused:3", "", "Mana Well", "A deep well of magic: {value} more mana.", "Mana +{value}"),
    ("adv.manaSpring", "neutral", ["2#6"], ["manaRegen:0.5"], "gspellsused:10", "", "Mana Spring", "Mana flows back faster.", "Faster mana"),
    ("adv.manaTaps", "neutral", ["3#9"], ["tapMana:1"], "gClickTotal:2000", "", "Spark Taps", "Every tap on the street gives {value} mana.", "Mana per tap"),
    ("adv.nightWatch", "neutral", ["1#5"], ["awayHours:1"], "gStartCount:3", "", "Night Watch", "A watchman minds the shops: they keep earning {value} h longer while you are away.", "+{value} h away"),
    ("adv.nightGuards", "neutral", ["1#9"], ["awayHours:2"], "gStartCount:10", "", "Night Guards", "More guards, longer nights: the shops keep earning {value} h longer while you are away.", "+{value} h away"),
    ("adv.luckyCharm", "neutral", ["3#6"], ["upAllCrit:2"], "gCustomerTotal:200", "", "Lucky Charm", "Adds {value}% to the chance of a lucky tap in every shop.", "+{value}% lucky taps"),
    ("adv.treasureMap", "neutral", ["1#6"], ["treasureChance:0.01"], "gTreasure:5", "", "Treasure Map", "Taps turn up gold a little more often.", "More gold"),
    ("adv.trophyWall", "neutral", ["1#10"], ["upTrophyProfit:0.02"], "gBestBuild:800", "", "Wall of Fame", "Every trophy you hold adds 2% to the profit of all shops.", "Profit grows with trophies"),
    ("adv.assistant", "neutral", ["5#5"], ["assistProfit:0.05"], "gCustomerTotal:100", "", "Helpful Assistant", "Your assistant works {percent} harder.", "Better assistant"),
    ("adv.assistTeam", "neutral", ["5#8"], ["assistTeam:0.1"], "gCustomerTotal:1000", "", "Assistant Team", "Your assistants cheer one another on.", "Team spirit"),
    ("adv.bulkDeals", "neutral", ["2#7"], ["upAllCost:1.01"], "gAllBuild:400", "", "Bulk Deals", "Level prices grow {percent-1} more slowly in every shop.", "Cheaper levels"),
    ("adv.traderGuild", "trader", ["coin:5#4"], ["upTraderBusiness:2"], "buildTrader:60", "", "Merchant Guild", "The guild sends buyers: every market stall earns {value} times as much.", "Market profit x{value}"),
    ("adv.traderFestival", "trader", ["coin:5#7"], ["upTraderBusiness:3"], "buildTrader:250", "", "Lantern Festival", "Lanterns light the market: every stall earns {value} times as much.", "Market profit x{value}"),
    ("adv.holyBells", "trader", ["coin:1#6"], ["upHolyBells:1"], "buildArmory:50", "", "Temple Bells", "The bells ring louder as the armoury grows, and all market stalls profit.", "Profit grows with the armoury"),
    ("adv.evilConquerors", "trader", ["coin:1#8"], ["upEvilConquerors:1"], "buildTrader:400", "", "Toy Soldiers", "Toys from the street inspire the market: stalls profit as the toy shop grows.", "Profit grows with the toy shop"),
    ("adv.traderTaps", "trader", ["coin:300"], ["tapTrader:3"], "gEarnCoin:1000", "", "Haggling", "A tap in the market earns {value} times as much.", "Taps x{value}"),
    ("adv.strongCurrency", "trader", ["coin:1#7"], ["upStrongCurrency:1"], "gfractionCoins:20", "", "Strong Gold", "The more gold you find, the more every shop earns.", "Profit grows with gold"),
    ("adv.angelic", "", ["diamond:50"], ["upAngelicDetermination:1"], "gspellsused:25", "", "Angelic Will", "Every spell you have cast makes all shops earn more.", "Profit grows with spells"),
    ("adv.apoRally", "apocalypse", ["cap:5#4"], ["upApocalypseBusiness:2"], "buildApocalypse:60", "", "Survivor Rally", "Survivors spread the word: every wasteland shop earns {value} times as much.", "Wasteland profit x{value}"),
    ("adv.apoConvoy", "apocalypse", ["cap:5#7"], ["upApocalypseBusiness:3"], "buildApocalypse:250", "", "Supply Convoy", "Trucks bring fresh stock: every wasteland shop earns {value} times as much.", "Wasteland profit x{value}"),
    ("adv.deathTemples", "apocalypse", ["cap:1#6"], ["upDeathTemples:1"], "buildGunshop:50", "", "Iron Shrines", "The gun shop's fame spreads: wasteland shops profit as it grows.", "Profit grows with the gun shop"),
    ("adv.deadenedMuscles", "apocalypse", ["cap:1#7"], ["upDeadenedMuscles:1"], "buildApocalypse:300", "", "Sturdy Chairs", "Furniture from the street makes work easy: wasteland shops profit as the furniture store grows.", "Profit grows with furniture"),
    ("adv.cheapMaterials", "apocalypse", ["cap:1#8"], ["upCheapMaterials:1"], "buildZombie:100", "", "Cheap Materials", "Spare parts from the zombie farm: the dearer its next levels, the more the wasteland earns.", "Profit grows with the farm"),
    ("adv.apoTaps", "apocalypse", ["cap:300"], ["tapApocalypse:3"], "gEarnCap:1000", "", "Scavenger Eye", "A tap in the wasteland earns {value} times as much.", "Taps x{value}"),
    ("adv.treasurePercent", "apocalypse", ["cap:1#9"], ["treasurePercent:0.001"], "gfractionCoins:50", "", "Trophy Hunter", "Each trophy makes gold turn up a little more often.", "More gold"),
]
for uid, loc, cost, affects, cond, group, title, desc, short in ADVANCED:
    upgrade(uid, "", loc, cost, affects, cond, window="advanced", group=group, thread="advanced_" + (loc or "all"),
            icon="upgrade_advanced")
    upgrade_text(uid, title, desc, short, "Good things come to those who plan.")


for bid in ALL_BUSINESSES:
    add("manager", affect="skillProfit" + cap(bid), id=bid + "1", value="2")
    if bid == "clothing":
        add("manager", affect="skillProfit" + cap(bid), id=bid + "2", value="2")

SKILLS = [
    # id, duration, cooldown, ready, value, title, short, full
    ("click", 15, 45, 10, 0, "Busy Fingers", "Taps for you", "The manager taps the shop for you for a while."),
    ("trap", 20, 60, 10, 0, "Bargain Trap", "Lures customers", "A bargain sign that draws every passer-by, and now and then a diamond customer."),
    ("sellout", 10, 50, 10, 0, "Grand Sale", "Crowds come in", "A big sale brings a crowd of customers to the shop."),
    ("profitup", 20, 60, 10, 3, "Sales Pitch", "Profit x{value}", "The manager's pitch makes the shop earn {value} times as much for a while."),
]
for sid, dur, cool, ready, value, title, short, full in SKILLS:
    add("skill", duration=str(dur), cooldown=str(cool), ready=str(ready), affect="", id=sid, value=str(value))
    text("skills", short_desc=short, full_desc=full, id=sid, title=title)

BOOSTERS = [
    ("booster_profit", "boostProfit", "booster_profit"),
    ("booster_tap", "boostTap", "booster_tap"),
    ("booster_tap_trader", "boostTapTrader", "booster_tap"),
    ("booster_tap_wastes", "boostTapApocalypse", "booster_tap"),
    ("booster_mana", "manaRegenBoost", "booster_mana"),
    ("booster_treasure", "upTreasure", "booster_treasure"),
]
for bid, affect_name, icon in BOOSTERS:
    add("booster", affectName=affect_name, id=bid, icon=icon)

add("bonus", ad_x="2", script="currency", amount="5", icon="diamond", chance="100", value="diamond", id="timed_bonus")
add("customers", spawn_chance_min="0.6", scale="1", x="1", spawn_chance_max="1", clicks="1", id="simple")
add("customers", spawn_chance_min="0.02", scale="1.1", x="10", spawn_chance_max="0.05", clicks="3", id="diamond")
add("sellout_pack", duration="10", id="sellout")


SPELLS = [
    # id, mana, duration, value1, value2, condition, title, short, description
    ("tax_collection", 40, 1, "0", "600", "alignment:neutral", "Tax Day", "Instant profit",
     "Collects {value2} seconds of your profit at once and sends your assistant to work."),
    ("call_to_arm", 50, 60, "1", "0.5", "alignment:neutral", "Call to Arms", "Profit grows with levels",
     "For {duration} seconds every shop earns {custom} more, the more levels you have built."),
    ("holy_light", 40, 60, "3", "0", "alignment:neutral", "Lucky Light", "More gold",
     "For {duration} seconds gold turns up {value1} times as often."),
    ("gods_hand", 60, 45, "20", "0", "collect:gspellsused:5", "Helping Hand", "Profit from mana",
     "For {duration} seconds every shop earns more, the faster your mana flows back."),
    ("moon_blessing", 60, 90, "0", "0", "collect:gClickTotal:2000", "Moon Blessing", "Profit from taps",
     "For {duration} seconds every shop earns more, the more you have tapped."),
    ("night_time", 70, 90, "0.05", "0", "collect:buildFurniture:1", "Late Night", "Street profit",
     "For {duration} seconds the street's shops earn more, the bigger the furniture store."),
    ("faire_chanting", 60, 90, "upTraderBusiness:3,tapTrader:3", "0", "collect:buildArmory:10", "Fair Songs", "Market profit",
     "For {duration} seconds the market's stalls earn three times as much and taps there pay triple."),
    ("goblins_greed", 80, 60, "0", "0", "collect:gEarnCoin:1#5", "Goblin Greed", "Gold and profit",
     "Finds {faction_coins} gold at once, more the more angels you have, and for {duration} seconds every shop earns a little more."),
    ("blood_frenzy", 70, 60, "4", "0", "collect:buildGunshop:10", "Scrap Frenzy", "Wasteland profit",
     "For {duration} seconds every wasteland shop earns {value1} times as much."),
    ("hellfire_blast", 80, 60, "0", "0", "collect:gEarnCap:1#5", "Flare Burst", "Profit from trophies",
     "For {duration} seconds the wasteland's shops earn more, the more trophies you hold."),
]
for sid, mana, dur, v1, v2, cond, title, short, full in SPELLS:
    add("spell", fraction="", affects="", mana=str(mana), cooldown="0", value2=v2, value1=v1, duration=str(dur),
        id=sid, condition=cond)
    text("skills", short_desc=short, full_desc=full, id=sid, title=title)


TROPHY_LEVELS = [10, 25, 50, 100, 200, 400]
TROPHY_RANKS = ["Open for Business", "Local Favourite", "Busy Counter", "Talk of the Town", "Landmark", "Legend"]
for bid in ALL_BUSINESSES:
    b = BUSINESS[bid]
    for n, (level, rank) in enumerate(zip(TROPHY_LEVELS, TROPHY_RANKS)):
        tid = f"{bid}.{level}"
        add("trophy", thread=bid if n == 0 else "", id=tid, secret="0", location=b["loc"],
            req_trophy="" if n == 0 else "prev", condition2="", condition1=f"build{cap(bid)}:{level}",
            icon="trophy_" + b["loc"])
        text("trophy", title=f"{b['title']}: {rank}", id=tid, desc="Bring the {product} up to level {value}.")

GENERAL_TROPHIES = [
    # thread, statistic, amounts, titles, description
    ("taps", "gClickTotal", [100, 1000, 5000, 20000, 80000, 200000],
     ["Tap Dancer", "Quick Fingers", "Drummer", "Woodpecker", "Thunder Thumbs", "Tap Master"],
     "Tap the street {value} times."),
    ("customers", "gCustomerTotal", [10, 100, 500, 2000, 10000, 50000],
     ["Hello There", "Friendly Face", "Crowd Pleaser", "People Person", "Town Host", "Everyone's Friend"],
     "Serve {value} customers."),
    ("spells", "gspellsused", [1, 10, 50, 150, 400, 1000],
     ["First Spark", "Apprentice", "Spell Weaver", "Enchanter", "Archmage", "Living Legend of Magic"],
     "Cast {value} spells."),
    ("gifts", "gGifts", [1, 10, 50, 150, 300, 500],
     ["Lucky Find", "Gift Spotter", "Parcel Hunter", "Ribbon Collector", "Gift Magnet", "Santa's Rival"],
     "Pick up {value} gifts."),
    ("builds", "gBestBuild", [100, 500, 1000, 2000, 3500, 5000],
     ["Builder", "Town Planner", "Architect", "City Maker", "Skyline Shaper", "Master Builder"],
     "Build {value} shop levels in one run."),
]
for thread, sid, amounts, titles, desc in GENERAL_TROPHIES:
    for n, (amount, title) in enumerate(zip(amounts, titles)):
        tid = f"{thread}.{amount}"
        add("trophy", thread=thread if n == 0 else "", id=tid, secret="1" if n == 5 else "0", location="neutral",
            req_trophy="" if n == 0 else "prev", condition2="", condition1=f"{sid}:{amount}", icon="trophy_" + thread)
        text("trophy", title=title, id=tid, desc=desc)


QUEST_TITLES = [
    "{B}: Grand Opening", "{B}: Growing Up", "{B}: Pride of the Street",
]
QUESTS = []  # id, thread, business, location, goal, unlock, reward type, value, amount, title, desc, short
QUESTS.append(("qFirstSpells_1", "first", "jewelery", "neutral", "buildJewelery:1", "", "mana", "", "60",
               "The First Spells", "An old mage has noticed your street. Open the jewellery shop and he will teach you magic.",
               "Open the jewellery shop: {left}"))


def location_quests(loc, per_business, extra):
    goals = [10, 50, 150]
    rewards = [("currency", "diamond", "5"), ("cash", loc, "600"), ("currency", "diamond", "15")]
    for bid, *_ in BUSINESSES[loc]:
        b = BUSINESS[bid]
        for n in range(per_business):
            rtype, rvalue, ramount = rewards[n]
            QUESTS.append((f"q{cap(bid)}_{n + 1}", loc + "_" + bid, bid, loc, f"build{cap(bid)}:{goals[n]}",
                           "prev" if n else "", rtype, rvalue, ramount, QUEST_TITLES[n].replace("{B}", b["title"]),
                           f"Bring the {b['title'].lower()} up to level {goals[n]}.", f"Level up the {b['title'].lower()}: {{left}}"))
    QUESTS.extend(extra)


location_quests("neutral", 3, [
    ("qStreetTaps_1", "neutral_taps", "bakery", "neutral", "gClickTotal:300", "", "currency", "gold", "3",
     "Busy Hands", "Tap the street 300 times.", "Taps: {left}"),
    ("qStreetTaps_2", "neutral_taps", "clothing", "neutral", "gClickTotal:3000", "prev", "mana", "", "50",
     "Tireless Tapper", "Tap the street 3,000 times.", "Taps: {left}"),
    ("qStreetCustomers_1", "neutral_customers", "stationary", "neutral", "gCustomerTotal:50", "", "currency", "diamond", "10",
     "Warm Welcome", "Serve 50 customers.", "Customers: {left}"),
    ("qStreetCustomers_2", "neutral_customers", "electro", "neutral", "gCustomerTotal:500", "prev", "cash", "neutral", "600",
     "Full House", "Serve 500 customers.", "Customers: {left}"),
    ("qStreetSpells_1", "neutral_spells", "toys", "neutral", "gspellsused:5", "quest:qFirstSpells_1", "mana", "", "80",
     "Spell Practice", "Cast five spells.", "Spells: {left}"),
    ("qStreetUpgrades_1", "neutral_upgrades", "fastfood", "neutral", "gUpgrades:10", "", "currency", "diamond", "20",
     "Always Improving", "Buy ten upgrades.", "Upgrades: {left}"),
])
location_quests("trader", 2, [
    ("qMarketTaps_1", "trader_taps", "armory", "trader", "gEarnCoin:5000", "", "currency", "gold", "5",
     "Jingling Purse", "Earn 5,000 coins in the market.", "Coins: {left}"),
    ("qMarketGifts_1", "trader_gifts", "tavern", "trader", "gGifts:10", "", "currency", "diamond", "10",
     "Treasure Seeker", "Pick up ten gifts.", "Gifts: {left}"),
    ("qMarketSkills_1", "trader_skills", "alchemy", "trader", "gSkillsUsed:20", "", "cash", "trader", "1800",
     "Good Managers", "Use manager skills 20 times.", "Skills: {left}"),
])
location_quests("apocalypse", 2, [
    ("qWastesCaps_1", "apocalypse_caps", "gunshop", "apocalypse", "gEarnCap:5000", "", "currency", "gold", "5",
     "Bottle Caps Galore", "Earn 5,000 caps in the wasteland.", "Caps: {left}"),
    ("qWastesBuild_1", "apocalypse_build", "scrapyard", "apocalypse", "buildApocalypse:200", "", "currency", "diamond", "15",
     "Rebuilding", "Build 200 levels in the wasteland.", "Levels: {left}"),
    ("qWastesTreasure_1", "apocalypse_treasure", "garage", "apocalypse", "gfractionCoins:30", "", "cash", "apocalypse", "1800",
     "Gold in the Dust", "Find 30 gold.", "Gold: {left}"),
])
for qid, thread, bid, loc, goal, req, rtype, rvalue, ramount, title, desc, short in QUESTS:
    unlock = "" if loc == "neutral" else f"build{cap(loc)}:1"
    add("quest", reset="0", reward_amount=ramount, thread=thread, business=bid, goal2="", location=loc,
        req_quest=req, goal1=goal, icon="quest_" + loc, reward_type=rtype, id=qid, condition1=unlock,
        reward_value=rvalue)
    text("quest", title=title, short_desc=short, id=qid, desc=desc)


DAILY = [
    ("daily_taps", "gClickTotal:150", "currency", "diamond", "5", "Morning Taps", "Tap the street: {left}"),
    ("daily_customers", "gCustomerTotal:20", "mana", "", "40", "Good Service", "Serve customers: {left}"),
    ("daily_levels", "gAllBuild:25", "currency", "gold", "3", "Keep Building", "Build shop levels: {left}"),
    ("daily_skills", "gSkillsUsed:3", "currency", "diamond", "5", "Team Work", "Use manager skills: {left}"),
]
for n, (did, goal, rtype, rvalue, ramount, title, desc) in enumerate(DAILY, start=1):
    add("daily_quest", reward_amount=ramount, thread=str(n), dynamic_goal1=goal, dynamic_goal2="",
        reward_type=rtype, id=did, icon=did, reward_value=rvalue)
    text("daily_quest", title=title, id=did, desc=desc)

DAILY_REWARDS = [
    ("5", "currency", 0, "diamond"), ("2", "booster", 1800, "booster_profit"), ("5", "currency", 0, "gold"),
    ("10", "currency", 0, "diamond"), ("2", "booster", 3600, "booster_mana"), ("10", "currency", 0, "gold"),
    ("25", "currency", 0, "diamond"),
]
for n, (amount, rtype, dur, value) in enumerate(DAILY_REWARDS, start=1):
    add("daily_reward", amount=amount, type=rtype, duration_sec=str(dur), value=value, id=f"day{n}")


BOSSES = [
    # id, location, business, behaviour, health, reward type, value, amount, duration, title
    ("boss_first", "neutral", "stationary", "neutral_easy", "2#3", "currency", "diamond", "10", 0, "Grumpy Gus"),
    ("boss_street_medium", "neutral", "electro", "neutral_medium", "5#6", "booster", "booster_profit", "2", 1800, "Sly Sal"),
    ("boss_street_hard", "neutral", "toys", "neutral_hard", "2#7", "currency", "diamond", "25", 0, "Big Bruno"),
    ("boss_market_easy", "trader", "herbalist", "neutral_easy", "1#3", "currency", "gold", "10", 0, "Pickpocket Pip"),
    ("boss_market_medium", "trader", "alchemy", "neutral_medium", "3#6", "booster", "booster_tap_trader", "3", 1800, "Hexer Hilda"),
    ("boss_market_hard", "trader", "dragonry", "neutral_hard", "5#7", "currency", "diamond", "30", 0, "Baron Grimwald"),
    ("boss_wastes_easy", "apocalypse", "zombie", "neutral_easy", "2#3", "currency", "gold", "15", 0, "Rusty Rex"),
    ("boss_wastes_medium", "apocalypse", "bunker", "neutral_medium", "5#6", "booster", "booster_tap_wastes", "3", 1800, "Mad Maxine"),
    ("boss_wastes_hard", "apocalypse", "radio", "neutral_hard", "1#8", "currency", "diamond", "40", 0, "King Scrap"),
]
ATTRACTIONS = {"neutral_easy": "sellout", "neutral_medium": "trap", "neutral_hard": "profitup"}


def boss_icon(bid):
    """The boss panel shows the sprite before the one "_" and the whole name as its second icon."""
    head, _, rest = bid.partition("_")
    return head + "_" + rest.replace("_", "")


# The further locations open two shops at a time, whose crowds stand thick at the counters: their bosses
# stand a head taller, so a player sees them there.
BOSS_SCALES = {"neutral": "1.2", "trader": "1.5", "apocalypse": "1.5"}
for bid, loc, business, script, health, rtype, rvalue, ramount, rdur, title in BOSSES:
    add("boss", prefab=bid, reward_amount=ramount, scale=BOSS_SCALES[loc], business=business, script=script,
        reward_duration=str(rdur), location=loc, currency=dict(l[:2] for l in LOCATIONS)[loc], health=health,
        attraction=ATTRACTIONS[script], icon=boss_icon(bid), reward_type=rtype, id=bid, reward_value=rvalue)
    text("boss", id=bid)
    text("gameevent", title=title, id=bid,
         desc=f"{title} is shopping at the {BUSINESS[business]['title'].lower()} and scaring your customers away. Tap to chase them off!")

REWARD_TEXTS = {
    "currency-diamond": ("Diamonds", "You won {value} diamonds."),
    "currency-gold": ("Gold", "You won {value} gold."),
    "booster-booster_profit": ("Profit Booster", "All shops earn {value} times as much for {time}."),
    "booster-booster_tap_trader": ("Market Tap Booster", "Taps in the market earn {value} times as much for {time}."),
    "booster-booster_tap_wastes": ("Wasteland Tap Booster", "Taps in the wasteland earn {value} times as much for {time}."),
}
# A boss that grants a booster names its reward by its own id.
for bid, _, _, _, _, rtype, rvalue, _, _, _ in BOSSES:
    if rtype == "booster":
        REWARD_TEXTS["booster-" + bid] = REWARD_TEXTS["booster-" + rvalue]
for rid, (title, desc) in REWARD_TEXTS.items():
    text("reward", title=title, id=rid, desc=desc)

add("gameevent", delayHours="24", id="event_welcome", script="welcome_back")
add("gameevent", delayHours="48", id="event_treasure", script="treasure_hunt")
text("gameevent", title="Welcome Back", id="event_welcome", desc="The street missed you. Here is a little something.")
text("gameevent", title="Treasure Hunt", id="event_treasure", desc="Someone buried treasure under the street. Find it!")


OFFERS = [
    ("offer_profit", "booster", "booster_profit", 3, 20, 5, 1800, "Profit x{x} for {sec} minutes"),
    ("offer_tap", "booster", "booster_tap", 5, 15, 10, 1800, "Street taps x{x} for {sec} minutes"),
    ("offer_mana", "booster", "booster_mana", 3, 15, 10, 3600, "Mana flows {x} times as fast for {sec} minutes"),
    ("offer_treasure", "booster", "booster_treasure", 3, 25, 8, 3600, "Gold turns up {x} times as often for {sec} minutes"),
    ("offer_cash", "cash", "cash_hour", 1, 20, 10, 3600, "{value} of instant profit"),
    ("offer_cash_big", "cash", "cash_day", 1, 60, 5, 14400, "{value} of instant profit"),
]
for oid, script, value, amount, cost, weight, dur, title in OFFERS:
    add("offer", amount=str(amount), cost=str(cost), script_value=value, weight=str(weight), script=script,
        duration=str(dur), id=oid)
    text("offer", id=oid, title=title)

SHOP = [
    # id, type, value, amount, duration, diamonds, discount, icon
    ("shop_gold_small", "currency", "gold", 10, "0", 20, 0, "gold_small"),
    ("shop_gold_big", "currency", "gold", 60, "0", 100, 15, "gold_big"),
    ("shop_profit", "booster", "booster_profit", 2, "3600", 40, 0, "booster_profit"),
    ("shop_tap", "booster", "booster_tap", 3, "1800", 10, 0, "booster_tap"),
    ("shop_tap_trader", "booster", "booster_tap_trader", 3, "1800", 10, 0, "booster_tap"),
    ("shop_tap_wastes", "booster", "booster_tap_wastes", 3, "1800", 10, 0, "booster_tap"),
    ("shop_mana", "booster", "booster_mana", 3, "3600", 10, 0, "booster_mana"),
    ("shop_treasure", "booster", "booster_treasure", 3, "3600", 15, 0, "booster_treasure"),
]
for loc, *_ in LOCATIONS:
    SHOP.append((f"shop_cash_{loc}_1", "cash", loc, 0, "3600", 20, 0, "cash_" + loc))
    SHOP.append((f"shop_cash_{loc}_2", "cash", loc, 0, "28800", 120, 25, "cash_" + loc))
for sid, type_, value, amount, dur, diamonds, discount, icon in SHOP:
    add("shop", isiap="0", diamond_cost=str(diamonds), value=value, discount=str(discount), amount=str(amount),
        inshop="1", duration=dur, type=type_, id=sid, icon=icon)
SHOP_TEXTS = {
    "gold": "A pouch of gold for your treasury.",
    "booster_profit": "Every shop earns {value} times as much for the time shown.",
    "booster_tap": "Taps on the street earn {value} times as much for the time shown.",
    "booster_tap_trader": "Taps in the market earn {value} times as much for the time shown.",
    "booster_tap_wastes": "Taps in the wasteland earn {value} times as much for the time shown.",
    "booster_mana": "Mana flows back {value} times as fast for the time shown.",
    "booster_treasure": "Gold turns up {value} times as often for the time shown.",
    "neutralcash": "{hour} of the street's profit, right now.",
    "tradercash": "{hour} of the market's profit, right now.",
    "apocalypsecash": "{hour} of the wasteland's profit, right now.",
}
for key, value in SHOP_TEXTS.items():
    text("shop", text=value, id=key)


def event(eid, accum="0", skip="0"):
    add("statistics_events", skip=skip, adjust_token="", accum=accum, id=eid)


def dotless(value):
    return value.replace(".", "_")


# The tutorial's steps and texts live in tutorial_steps.py.
# A saving step names the upgrade it saves for, so that it asks for exactly that upgrade's price.
UPGRADE_COSTS = {row["id"]: row["cost"] for row in data["upgrade"]}
for row in tutorial_steps.STEPS:
    row["goal"] = re.sub(r"\{cost:([^}]+)\}", lambda m: UPGRADE_COSTS[m.group(1)], row["goal"])
    add("tutorial", **row)
for row in tutorial_steps.TEXTS:
    text("tutorial", **row)
TUTORIAL_STEPS = [row["id"] for row in tutorial_steps.STEPS]
for eid in ["tutorial_begin", "tutorial_complete", "daily_quest_completed", "ads_mana_watched", "ads_diamond_watched",
            "ads_double_watched", "ads_rewarded_loaded", "ads_button_activated", "ads_adneeded",
            "adsplace_inter_diamond", "adsplace_inter_locationchange", "adsplace_inter_nomanamanger",
            "adsplace_inter_io_close", "adsplace_inter_boss_left", "adsplace_inter_se_sellout",
            "adsplace_inter_se_profit", "adsplace_inter_se_autoclick", "level_up", "unlock_achievement"]:
    event(eid)
for step in TUTORIAL_STEPS:
    event("tutorial_task_start_" + dotless(step))
    event("tutorial_task_end_" + dotless(step))
for bid in ALL_BUSINESSES:
    event("business_activate_" + bid)
    event("business_open_" + bid)
for row in data["boss"]:
    event("boss_killed_" + row["id"])
for row in data["shop"]:
    event("buy_" + row["id"])
for row in data["offer"]:
    event("instant_offer_buy_" + row["id"])
for loc, *_ in LOCATIONS:
    event("location_unlock_" + loc)
for minute in [1, 2, 3, 5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 240]:
    event(f"playtime{minute}")
for eid in ["ad_banner_request", "ad_banner_loaded", "ad_banner_cached", "ad_banner_impression",
            "ad_interstitial_request", "ad_interstitial_loaded", "ad_interstitial_cached", "ad_interstitial_show",
            "ad_interstitial_impression", "ad_interstitial_impression_callback", "ad_interstitial_click",
            "ad_rewarded_request", "ad_rewarded_loaded", "ad_rewarded_cached", "ad_rewarded_show",
            "ad_rewarded_impression", "ad_rewarded_impression_callback", "ad_rewarded_shouldreward",
            "ad_rewarded_finished"]:
    event(eid)
event("ad_beep", skip="1")

COUNTERS = {
    "acc_click": [100, 1000, 10000, 100000],
    "acc_customer": [10, 100, 1000, 10000],
    "acc_upgrade": [1, 10, 50, 150],
    "acc_quest_claim": [1, 5, 20, 50],
    "acc_levelup": [10, 100, 1000, 5000],
    "acc_skill_use": [1, 10, 100, 1000],
    "acc_watch_ad": [1, 5, 20, 100],
    "acc_instant_offer_buy": [1, 5, 20],
    "acc_daily_quest_claim": [1, 10, 50, 200],
    "acc_window_nomana": [1, 10, 50],
    "acc_window_welcome": [1, 10, 50],
    "acc_diamond_spend_mana": [1, 5, 20],
    "acc_diamond_spend_offline": [1, 5, 20],
}
for sid, *_ in SKILLS:
    COUNTERS["acc_skill_use_" + sid] = [1, 10, 100]
for bid in ALL_BUSINESSES:
    COUNTERS["acc_levelup_" + bid] = [10, 50, 100]
for counter, thresholds in COUNTERS.items():
    for t in thresholds:
        event(f"{counter}{t}", accum="1")


DEBUG = [("mana.inf", "0"), ("upgrades.unlock", "0"), ("upgrades.free", "0")]
GENERAL = [
    ("customer.max", "12"), ("customer.spawnDelay", "3"), ("customer.clickCost", "1"),
    ("customer.defaultThinkTimeSec", "4"),
    ("instant_offer.first_delay", "900"), ("instant_offer.duration", "900"), ("instant_offer.delay", "2700"),
    ("instant_offer.count", "2"), ("instant_offer.extra", "120"),
    ("noenergy.ad_amount", "20,30,50"), ("noenergy.ad_delay", "3600"), ("noenergy.energy_minimum", "10"),
    ("noenergy.full_cost", "10"),
    ("ad.timer", "300"), ("ad.bonus", "5"), ("ad.mana", "20"), ("ad.mana_chance", "30"),
    ("business.hurry_cost_min", "1"), ("business.hurry_cost_del", "600"),
    ("currency.chance", "0.01"),
    ("bonus.timer_min", "120"), ("bonus.timer_max", "240"), ("bonus.reward_min", "1"), ("bonus.reward_max", "5"),
    ("bonus.duration", "30"),
    ("assistant.perBusiness", "1"), ("assistant.curencyChance", "0.02"), ("assistant.percentProfit", "0.1"),
    ("royal.bonus", "1.5"),
    ("gift.diamonds", "1"), ("gift.delay", "90"), ("gift.click_delay", "180"), ("gift.duration", "30"),
    ("gift.reward_mul", "20"),
    ("daily.quest_reward", "0"), ("daily.reward", "10"), ("daily.quest_duration", "14400"),
    ("boss.shoping_time", "20"), ("boss.diamond_chance", "20"), ("boss.skill_available_reduce", "1.5"),
    ("boss.businesses", ",".join(b[2] for b in BOSSES)), ("boss.hp_restore", "2"), ("boss.shoping_chance", "35"),
    ("rateus.init_delay", "1800"), ("rateus.late_delay", "86400"), ("rateus.rate_delay", "2592000"),
    ("mana.regen", "0.5"), ("mana.max", "100"),
    ("manager.skill_cost", "20"),
    ("time.offlineDelay", "60"), ("time.awayMin", "120"),
    ("push.tutorial", "120"), ("push.daily_hour", "20"),
    ("offline.ad_x", "2"), ("offline.x_cost", "10"), ("offline.x", "3"),
    ("config.shop_lock", "0"),
    ("angels.cost", "3#8"), ("angels.bonus", "0.3"),
    ("click.reward", "1"), ("click.delay", "0"),
]


SMALL_NAMES = ["million", "billion", "trillion", "quadrillion", "quintillion", "sextillion", "septillion",
               "octillion", "nonillion"]
SHORT_NAMES = ["M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No"]
UNITS = ["", "un", "duo", "tre", "quattuor", "quin", "sex", "septen", "octo", "novem"]
TENS = ["", "dec", "vigint", "trigint", "quadragint", "quinquagint", "sexagint", "septuagint", "octogint", "nonagint"]


def illion(n):
    """The short-scale name of 10^(3n+3)."""
    if n < 10:
        return SMALL_NAMES[n - 1]
    if n == 100:
        return "centillion"
    if n == 101:
        return "uncentillion"
    return UNITS[n % 10] + TENS[n // 10] + "illion"


# Row k names 10^(3k+6); 101 rows reach past the largest double.
for k in range(101):
    n = k + 1
    if k < len(SHORT_NAMES):
        short = SHORT_NAMES[k]
    else:
        i = k - len(SHORT_NAMES)
        short = chr(ord("a") + i // 26) + chr(ord("a") + i % 26)
    text("largenumbers", text=illion(n), id=f"e{3 * k + 6}", short_form=short)


GENERAL_TEXTS = {
    "ok": "OK",
    "buy": "Buy",
    "claim": "Claim",
    "accept": "Accept",
    "activate": "Start",
    "skill_info": "Manager's skill",
    "boss_defeated": "Boss defeated!",
    "info": "Did you know?",
    "day": "Day",
    "info.mana.title": "Mana",
    "info.mana.desc": "Mana pays for spells and manager skills. It flows back on its own over time.",
    "info.mana.skills": "Manager skills",
    "info.mana.spells": "Your spells",
    "info.mana.gotit": "Got it",
    "info.mana.nospells": "The spells you learn will gather here.",
    "trophy_earned": "Trophy earned!",
    "daily_task_done": "Daily task done!",
    "business_locked_info": "Open the {name} to start earning from it.",
    "info.business.locked": "This shop is still closed.",
    "info.business.profit": "Profit per second: {value}",
    "info.business.percentprofit": "Share of your income: {value}%",
    "info.rating.title": "Rating",
    "info.rating.desc": "How your shop compares with the rest of the street.",
    "reach_level": "Reach level {level}",
    "next_level": "Next goal: level {level}",
    "dailyquest_offline": "Finish every task for diamonds and two hours of free profit.",
    "no_ads_title": "No Video Right Now",
    "no_ads_desc": "There is no video to watch at the moment. Please try again a little later.",
    "welcome_fourth_hm": "You were away for {hours} h {min} min. Your shops kept earning for up to {hoursmax} hours.",
    "welcome_fourth_hours": "You were away for {hours} h. Your shops kept earning for up to {hoursmax} hours.",
    "welcome_fourth_minutes": "You were away for {min} min. Your shops kept earning while you were gone.",
    "nomana_title": "Out of Mana",
    "nomana_message": "Your mana is running low. Wait for it to flow back, or fill it up now.",
    "nomana_get": "+{value} for a video",
    "nomana_ladder": "Each video gives more mana",
    "nomana_full": "Fill it up",
    "shop": "Shop",
    "shop_treasury": "Diamonds and gold",
    "shop_gold": "Gold",
    "shop_boosters": "Boosters",
    "shop_cash": "Instant profit",
    "shop_claim": "Great!",
    "shop_reward": "You got",
    "shop_go": "To the shop",
    "daily_quests": "Daily Tasks",
    "daily_quests_reward": "Daily prize",
    "daily_quests_done": "Every task of the day is done! Claim your prize below.",
    "daily_bonus": "Daily Gift",
    "daily_bonus_hint": "Come back every day: the gifts get better.",
    "offer": "Special Offer",
    "offer_hint": "Only for a little while!",
    "starter_pack": "Starter Pack",
    "starter_pack_desc": "Everything a new mayor needs to get the street going.",
    "rate_us": "Enjoying Marrowby?",
    "rate_us_message": "If the street makes you smile, tell others about it in the store. It helps a lot!",
    "rate_us_button": "Rate us",
    "rate_later": "Later",
    "rate_settings": "Rate the game",
    "hud_shop": "Shop",
    "hud_offer": "Offer",
    "hud_daily_bonus": "Gift",
    "hud_daily_quests": "Tasks",
    "hud_ad_bonus": "Video",
    "hud_show_all": "More",
    "business_opened": "New shop open!",
    "private_policy_title": "Your Privacy",
    "private_policy": (
        "Marrowby keeps your game on this device, and as it comes it sends nothing to anyone.\n\n"
        "Only when it is started with an analytics address does it report to that server: the install, each new "
        "session, how far every start got, your answer here, and the first error of a run together with your saved "
        "game. Each report carries a random install number, the advertising id, your language, the game's version "
        "and your system's.\n\n"
        "Only when it is given an advert address does it ask that server for advert settings, sending the game's and "
        "the system's versions. Extra towns come from the download address, which by default is a folder on this "
        "computer.\n\n"
        "Tap Accept to agree and play."),
    "exit": "Leaving Already?",
    "exit_confirm": "Your shops will keep earning while you are away. Do you want to close the game?",
    "yes": "Yes",
    "no": "No",
    "level": "Level",
    "level_up": "Level up",
    "settings": "Settings",
    "music": "Music",
    "sound": "Sound",
    "welcome_title": "Welcome Back!",
    "welcome_earned": "Your shops earned",
    "welcome_watch": "Watch a video",
    "welcome_waiting": "Looking for a video...",
    "cancel": "Cancel",
    "abdicate_title": "Abdicate",
    "abdicate_desc": "Start again with a new street: shops, diamonds and gold go, but your angels make every shop earn more for good.",
    "abdicate_have": "Angels now",
    "abdicate_gain": "Angels to gain",
    "abdicate_button": "Abdicate",
    "abdicate_keep": "Keep playing",
    "abdicate_premium": "Get them now",
    "upgrades": "Upgrades",
    "quests_trophies": "Quests",
    "quests": "Quests",
    "trophies": "Trophies",
    "max_level": "Top level reached!",
    "next_star": "Next star",
    "all_stars": "All stars!",
    "upgrades_regular": "Shops",
    "upgrades_advanced": "Advanced",
    "no_upgrades": "Nothing to buy just now. Grow your shops and new upgrades will turn up here.",
    "quests_tab": "Quests",
    "trophies_tab": "Trophies",
    "no_quests": "All quests done for now. New ones open as your street grows.",
    "house_ad_title": "A word from the town",
    "house_ad_slogan": "Fresh bread, every morning!",
    "house_ad_countdown": "Your reward in {left}",
    "map": "Map",
    "map_title": "City Map",
    "map_travel": "Travel",
    "map_unlock": "Unlock",
    "map_locked": "Keep earning to unlock",
    "map_here": "You are here",
    "map_price": "Price",
}
for key, value in GENERAL_TEXTS.items():
    text("general", text=value, id=key)

PUSH = [
    ("tutor", "Your Shop Is Waiting", "The bakery's ovens are warm. Come back and sell your first rolls!"),
    ("business_open", "A New Shop Awaits", "Your street is ready for a new shop. Come and open it!"),
    ("boss_defeat", "Trouble on the Street", "A grumpy visitor is scaring off your customers. Come and chase them away!"),
    ("trap_diamond", "Diamonds Nearby", "A diamond customer was spotted on your street. Don't miss them!"),
    ("back3", "The Street Misses You", "Your shops have been busy. Come and collect what they earned."),
    ("back5", "Profits Are Piling Up", "Your shopkeepers have been hard at work. Take a look!"),
    ("back7", "Come Back Soon", "Your town is waiting for its mayor. A warm welcome awaits you."),
]
for pid, title, message in PUSH:
    text("push", meesage=message, id=pid, title=title)

for nid, first in [("name1", "Ada"), ("name2", "Bram"), ("name3", "Cleo"), ("name4", "Dov")]:
    text("name", id=nid, first=first)
for rid, company, name in [("rival1", "Corner Goods", "Mrs Pennywise"), ("rival2", "Shiny Deals", "Mr Glint")]:
    text("rival", company=company, id=rid, name=name)

affect_texts()



def render(root, fields, tables, settings=None):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Generated by tools/content/make_tables.py; edit the script, not this file. -->",
             f"<{root}>"]
    sections = sorted(list(tables) + list(settings or {}))
    for name in sections:
        if settings and name in settings:
            lines.append(f"  <{name}>")
            for key, value in settings[name]:
                lines.append(f"    <row id={quoteattr(key)} value={quoteattr(value)}/>")
            lines.append(f"  </{name}>")
            continue
        rows = tables[name]
        if not rows:
            lines.append(f"  <{name}/>")
            continue
        lines.append(f"  <{name}>")
        order = fields[name].split()
        for row in rows:
            missing = set(order) - set(row)
            extra = set(row) - set(order)
            if missing or extra:
                raise SystemExit(f"{name} row {row.get('id')}: missing {missing}, unknown {extra}")
            attrs = " ".join(f"{key}={quoteattr(str(row[key]))}" for key in order)
            lines.append(f"    <row {attrs}/>")
        lines.append(f"  </{name}>")
    lines.append(f"</{root}>")
    return "\n".join(lines) + "\n"


def documents():
    return {
        "data.xml": render("data", DATA_FIELDS, data, {"debug": DEBUG, "general": GENERAL}),
        "local.xml": render("local", LOCAL_FIELDS, local),
    }


def check(folder):
    """Compares the documents in folder with what this script writes; names the first line that differs."""
    stale = []
    for name, wanted in documents().items():
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as stored:
            have = stored.read()
        if have == wanted:
            continue
        have_lines, wanted_lines = have.splitlines(), wanted.splitlines()
        line = next((n for n, (a, b) in enumerate(zip(have_lines, wanted_lines), start=1) if a != b),
                    min(len(have_lines), len(wanted_lines)) + 1)
        stale.append(f"{path}:{line}: differs from tools/content/make_tables.py; edit the script and run it")
    for message in stale:
        print(message, file=sys.stderr)
    return not stale


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(0 if check(sys.argv[2]) else 1)
    if len(sys.argv) != 1:
        sys.exit("usage: make_tables.py [--check CONTENT_FOLDER]")
    for name, document in documents().items():
        with open(os.path.join(ROOT, "content", name), "w", encoding="utf-8") as out:
            out.write(document)
    for name in ["business", "upgrade", "trophy", "quest", "boss", "spell", "skill", "daily_quest", "daily_reward",
                 "booster", "offer", "shop", "stat", "statistics_events", "affect"]:
        print(f"{name}: {len(data[name])}")
    print(f"largenumbers: {len(local['largenumbers'])}")
