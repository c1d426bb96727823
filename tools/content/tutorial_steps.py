"""The first-run tutorial: its steps in the order they play, and what Pip the guide says at each.

Many features wait for a step with a fixed id (the swipes, the multiplier, the crowd, the quests window,
the skills, the quest givers), so those ids and their order are fixed; the steps between them are Pip's own
chatter, which a restart skips. Every purchase is preceded by a step that saves up for it.

Screen heights, as fractions from the bottom: the buy and lock panels end at 0.16, the message panel is
0.14 high, and the side buttons stand at 0.70 to 0.82, so a message at 0.30 leaves both free and one at
0.45 sits clear of the shop's front.
"""

# Sprites of the guide: a step whose id is listed here shows Pip beside its message.
GUIDE_POSES = {}

STEPS = []
TEXTS = []

DEFAULTS = dict(for_tab="0", chain="0", loc_swipe="0", loc_upgraes="0", vignette_alpha="0", loc_navigation="0",
                popup_y="0.3", necessary="1", goal="", thread="0", invert="1", for_window="", show_arrow="",
                delay="0", for_business="*", start_business="", loc_buy="0", action="tap", play_animation="",
                arrow_from_y="0.5", arrow_from_x="0.5")


# The lock panel's button has the shop's name just above it: the arrow comes in low from the right, over
# the lock picture, and leaves the name clear.
LOCK_ARROW = dict(arrow_from_x=0.95, arrow_from_y=0.14)
# The buy panel's green button has its "Level up" just above it and the multiplier on its left: the arrow
# comes in low from the left, between the two, to the button's top corner.
BUY_ARROW = dict(arrow_from_x=0.58, arrow_from_y=0.19)


def step(sid, desc, pose="guide", **fields):
    row = dict(DEFAULTS)
    for key, value in fields.items():
        if key not in row:
            raise SystemExit(f"tutorial step {sid}: unknown field {key}")
        row[key] = str(value)
    # A step about one shop starts there, so a restart at that step finds the camera on it.
    if "start_business" not in fields and row["for_business"] != "*":
        row["start_business"] = row["for_business"]
    row["id"] = sid
    STEPS.append(row)
    TEXTS.append(dict(id=sid, desc=desc))
    if pose:
        GUIDE_POSES[sid] = pose


# Thread 0: the street, from the first tap to the quest givers.
step("tutor_1", "Hello, I'm Pip! This sunny little street is yours to run. Tap anywhere and let's begin.",
     vignette_alpha=1, popup_y=0.5, loc_navigation=1)
step("tutor_1.1", "Tap the street to earn money. {count} more and your bakery can open!", action="currency",
     goal="usd:4", for_window="", loc_navigation=1)
step("tutor_1.2", "That's enough! Tap the green button to open the bakery.", action="collect",
     goal="buildBakery:1", for_business="bakery", show_arrow="LockPanel/Activate", **LOCK_ARROW,
     loc_navigation=1)
step("tutor_2.5", "Your bakery is open and the first customers are on their way. Tap to see them come.",
     pose="guide_cheer", popup_y=0.45, loc_navigation=1)
step("tutor_11", "Tap a customer to serve them straight away.", action="collect_customer",
     goal="gCustomerTotal:1", popup_y=0.25, loc_navigation=1)
step("tutor_11.1", "Lovely! Serve one more.", action="collect_customer", goal="gCustomerTotal:2", popup_y=0.25,
     loc_navigation=1)
step("tutor_3", "A bigger bakery earns more. Level it up with the green button: {count} to go.",
     action="collect", goal="buildBakery:5", for_business="bakery", show_arrow="BuyBusiness.bakery",
     **BUY_ARROW, loc_navigation=1)
step("tutor_3.1", "Well baked! Every level makes each sale worth a little more.", pose="guide_cheer",
     necessary=0, popup_y=0.45, loc_navigation=1)
step("tutor_4.1", "Save up {count} more for your first upgrade. Keep tapping the street!", action="currency",
     goal="usd:50", loc_navigation=1)
step("tutor_4.2", "Upgrades are here. Tap the button to have a look.", action="click", chain=1,
     goal="HUD/Side/Upgrades", arrow_from_x=0.45, arrow_from_y=0.55, popup_y=0.45, loc_buy=1,
     loc_navigation=1)
step("tutor_4.3", "This one doubles the bakery's profit. Buy it!", action="click", chain=1,
     goal="Upgrade.bakery.profit1/BuyUpgrade.bakery.profit1", for_window="WindowUpgradesPanel", delay=0.5,
     arrow_from_x=0.5, arrow_from_y=0.4, popup_y=0.2, loc_buy=1, loc_navigation=1)
step("tutor_4.4", "Twice the profit! Close the window when you're ready.",
     pose="guide_cheer", necessary=0, for_window="*", popup_y=0.2, loc_navigation=1)
step("tutor_4.5", "Level 10 is the bakery's first milestone, with a trophy waiting. {count} to go! Tap the "
     "street when you run short.", action="collect", goal="buildBakery:10", for_business="bakery",
     show_arrow="BuyBusiness.bakery", **BUY_ARROW, necessary=0, loc_navigation=1)
step("tutor_4.6", "A trophy! Level 10 also brings the bakery a new upgrade: the Stone Oven.", pose="guide_cheer",
     necessary=0, popup_y=0.45, loc_navigation=1)
step("tutor_4.7", "Save up {count} more for the Stone Oven.", action="currency", goal="usd:{cost:bakery.lv010}",
     necessary=0, loc_navigation=1)
step("tutor_4.8", "Open the upgrades again.", action="click", chain=6, goal="HUD/Side/Upgrades", arrow_from_x=0.45,
     arrow_from_y=0.55, popup_y=0.45, necessary=0, loc_navigation=1)
step("tutor_4.9", "Buy the Stone Oven!", action="collect", chain=6, goal="gUpgrades:2",
     for_window="WindowUpgradesPanel", delay=0.5, show_arrow="Upgrade.bakery.lv010/BuyUpgrade.bakery.lv010",
     arrow_from_x=0.5, arrow_from_y=0.3, popup_y=0.2, necessary=0, loc_navigation=1)
step("tutor_4.91", "Twice as much again! Shops get new upgrades as they grow, so look in here often. Close the "
     "window and we'll take a walk.", pose="guide_cheer", necessary=0, for_window="*", popup_y=0.2,
     loc_navigation=1)
step("tutor_5.0", "The next shop costs money too. Earn {count} more.", action="currency", goal="usd:40",
     loc_navigation=1)
step("tutor_5.1", "Your street has more shops than the bakery. Tap, and I'll show you how to get there.",
     popup_y=0.5, loc_navigation=1)
step("tutor_5.2", "Swipe across the street to walk to the next shop.", action="swipe", popup_y=0.55,
     loc_navigation=1)
step("tutor_5.3", "A jewellery shop! Tap the button to open it.", action="click", goal="LockPanel/Activate",
     for_business="jewelery", **LOCK_ARROW, loc_navigation=1)
step("tutor_5.4", "Opening takes a moment. When you can't wait, diamonds hurry it along.", popup_y=0.45,
     for_business="jewelery", loc_navigation=1)
step("tutor_5.5", "When the timer runs out, tap the button once more to open the doors.", action="collect",
     goal="buildJewelery:1", for_business="jewelery", show_arrow="LockPanel/Activate", **LOCK_ARROW,
     loc_navigation=1)
step("tutor_7.1", "This button buys several levels at once. Tap it.", action="click", goal="BuyPanel/Multiplier", delay=1.5,
     for_business="jewelery", arrow_from_y=0.45, loc_navigation=1)
step("tutor_7.2", "Now every tap on the green button buys ten levels, as far as your money goes.",
     for_business="jewelery", popup_y=0.45, loc_navigation=1)
step("tutor_9", "Bring the jewellery shop to level 3: {count} to go.", action="collect", goal="buildJewelery:3",
     for_business="jewelery", show_arrow="BuyBusiness.jewelery", **BUY_ARROW, loc_navigation=1)
step("tutor_9.1", "See the sparkly customer? Serve them and they leave a diamond behind!", pose="guide_cheer",
     popup_y=0.25, loc_navigation=1)
step("tutor_8.02", "You finished a quest! Open your quests to collect the reward.", action="click", chain=4,
     goal="HUD/Side/Quests", arrow_from_x=0.45, arrow_from_y=0.5, popup_y=0.45, loc_navigation=1)
step("tutor_8.03", "Claim it! Mana lets your managers use their skills.", action="click", chain=4,
     goal="Quest.qFirstSpells_1/ClaimReward.qFirstSpells_1", for_window="WindowQuestsTrophy", delay=0.5,
     arrow_from_x=0.5, arrow_from_y=0.4, popup_y=0.2, loc_navigation=1)
step("tutor_8.031", "Quests pay out diamonds and mana, and a new one comes along for each you finish. Close "
     "the window when you're ready.", pose="guide_cheer", necessary=0, for_window="*", delay=0.5, popup_y=0.2)
step("tutor_8.032", "Want to know how a shop is doing? Tap its picture.", action="managerclick",
     goal="info_total_income", show_arrow="BuyPanel/Icon", arrow_from_x=0.3, arrow_from_y=0.4, popup_y=0.52,
     necessary=0)
step("tutor_8.033", "Here is what the shop makes, and its share of the whole street's takings. Close it when "
     "you've had a look.", necessary=0, for_window="*", delay=0.5, popup_y=0.3)
step("tutor_8.034", "The bar beside it counts the levels to the shop's next trophy. Tap it.",
     action="managerclick", goal="info_trophy", show_arrow="BuyPanel/Progress", arrow_from_x=0.4,
     arrow_from_y=0.4, popup_y=0.52, necessary=0)
step("tutor_8.035", "Trophies show how your shop stands against the rest of the street. Close it and let's "
     "carry on.", necessary=0, for_window="*", delay=0.5, popup_y=0.3)
step("tutor_8.036", "The jewellery shop's first trophy waits at level 10. Bring it there: {count} to go!", action="collect", goal="buildJewelery:10", for_business="jewelery",
     show_arrow="BuyBusiness.jewelery", **BUY_ARROW, necessary=0)
step("tutor_8.04", "The next shop is the clothes shop. Save up {count} more for it.", action="currency",
     goal="usd:400")
step("tutor_10", "Swipe on to the clothes shop.", action="swipe", popup_y=0.55, for_business="jewelery")
step("tutor_10.1", "These are your tasks: a fresh set every day, and each one pays a reward.", necessary=0,
     show_arrow="Optional/DailyQuests", arrow_from_y=0.45, popup_y=0.25)
step("tutor_10.2", "Open your tasks to see today's.", action="click", goal="Optional/DailyQuests",
     arrow_from_x=0.5, arrow_from_y=0.45, popup_y=0.3, necessary=0)
step("tutor_10.3", "Finish a task and claim its reward here; finish them all for a prize. Close it when you're "
     "ready.", necessary=0, for_window="*", delay=0.5, popup_y=0.2)
step("tutor_8.05", "Open the clothes shop with the green button.", action="click", goal="LockPanel/Activate",
     for_business="clothing", **LOCK_ARROW)
step("tutor_8.056", "This time the hurry is on me: tap again to open it at once!", action="click",
     goal="LockPanel/Activate", for_business="clothing", **LOCK_ARROW)
step("tutor_8.06", "Ready! Tap once more to open the doors.", action="collect", goal="buildClothing:1",
     for_business="clothing", show_arrow="LockPanel/Activate", **LOCK_ARROW)
step("tutor_8.9", "Your clothes shop has a manager. Tap her to see her skill.", action="managerclick",
     chain=5, goal="clothing1,clothing2", for_business="clothing", popup_y=0.25)
step("btnActivate", "A sale brings customers running. Start it!", action="click", chain=5,
     goal="WindowInfoSkill/Panel/Activate", for_window="WindowInfoSkill", for_business="clothing", delay=0.5,
     arrow_from_y=0.45, popup_y=0.2)
step("tutor_8.91", "The sale is on! Serve the crowd while it lasts.", action="waitskill", chain=5,
     goal="sellout", for_business="clothing", popup_y=0.25)
step("tutor_8.92", "That was today's gift. Come back tomorrow for the next one: it grows for every day in a "
     "row.", necessary=0, popup_y=0.45)
step("tutor_8.921", "Diamonds buy boosters. Tap your diamonds up here to open the shop.", action="click",
     goal="HUD/Top/Diamonds", arrow_from_x=0.6, arrow_from_y=0.6, popup_y=0.45, necessary=0)
step("tutor_8.922", "A booster makes your shops or your taps earn more for a while. Close the shop when you've "
     "looked around.", necessary=0, for_window="*", delay=0.5, popup_y=0.15)
step("tutor_8.93", "Your shops keep earning while you're away, for a few hours at first. Come back and collect "
     "what they made!", pose="guide_cheer", necessary=0, popup_y=0.45)
step("tutor_8.95", "The map shows the towns beyond this street. Once you are rich, you can buy your way in.",
     necessary=0, show_arrow="LeftSide/Map")
step("tutor_8.951", "Open the map and have a look.", action="click", goal="LeftSide/Map",
     arrow_from_x=0.5, arrow_from_y=0.5, popup_y=0.3, necessary=0)
step("tutor_8.952", "Each town has shops of its own and pays in its own money. Close the map when you've seen "
     "them.", necessary=0, for_window="*", delay=0.5, popup_y=0.15)
step("tutor_investor", "Visitors with a plan sometimes stop by. Tap them for a quest. The street is yours!",
     pose="guide_cheer", popup_y=0.45)

# Thread 1: the stationery shop and the first boss.
step("tutor2_stationary1", "You can afford the stationery shop! Tap it in the bar on the left to go there.",
     action="click", thread=1, goal="NavigationButton.stationary", popup_y=0.2)
step("tutor2_stationary2", "Open the stationery shop.", action="click", thread=1, goal="LockPanel/Activate",
     for_business="stationary", **LOCK_ARROW)
step("tutor2_stationary2.1", "When the timer runs out, tap the button once more to open the doors. A diamond "
     "hurries it.", action="collect", thread=1, goal="buildStationary:1", for_business="stationary",
     show_arrow="LockPanel/Activate", **LOCK_ARROW)
step("tutor2_stationary3", "Oh no, a rival boss wants your customers! Tap here, then tap him again and again to "
     "drive him off.", thread=1, goal="first_boss", start_business="stationary", pose="guide", popup_y=0.6)

# Thread 2: after the first boss falls.
step("tutor3_boss1", "You chased him off! Bosses bring rewards, and tougher ones will come.", thread=2,
     pose="guide_cheer", popup_y=0.25)
step("tutor3_boss2", "Keep growing your shops and you'll be ready for them. Good luck!", thread=2, popup_y=0.25)
