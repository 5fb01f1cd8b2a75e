"""The stored-key names the persistence controller is given."""


def key_names():
    """The names of the persistence controller's keys; distinct from every literal key."""
    keys = {"NEW_CAT": "NewCat", "ACTIVE_KENNELS": "ActiveKennels", "TOTAL_CURRENCY": "TotalCurrency",
            "INCOME_PER_SECOND": "IncomePerSecond", "HOUR": "SaveHour", "MINUTE": "SaveMinute",
            "SECOND": "SaveSecond", "DAY": "SaveDay"}
    for i in range(1, 26):
        keys[f"KENNEL_{i}_CAT"] = f"Kennel{i}Cat"
    for i in range(1, 16):
        keys[f"ACHIEVEMENT{i}"] = f"Achievement{i}"
    for k in ["UNLOCK_CAT_LEVEL_10", "BUY_50_CATS", "MERGE_1200_TIMES", "OPEN_40_GIFT_BOXES",
              "COLLECT_50_LEVEL_3_CATS", "COLLECT_50_LEVEL_6_CATS", "COLLECT_50_LEVEL_9_CATS",
              "COLLECT_50_LEVEL_12_CATS", "COLLECT_50_LEVEL_15_CATS", "COLLECT_50_LEVEL_18_CATS",
              "COLLECT_50_LEVEL_20_CATS", "COLLECT_30_LEVEL_30_CATS", "COLLECT_30_LEVEL_35_CATS",
              "COLLECT_30_LEVEL_42_CATS", "COLLECT_20_LEVEL_50_CATS"]:
        keys[k] = "".join(w.capitalize() for w in k.split("_"))
    for i in range(1, 5):
        keys[f"TASK{i}"] = f"Task{i}"
    for k in ["DAILY_LOGIN", "BUY_10_CATS", "MERGE_20_CATS", "GET_30_CATS"]:
        keys[k] = "Daily" + "".join(w.capitalize() for w in k.split("_"))
    assert len(set(keys.values())) == len(keys)
    return keys
