"""The Cash pop-ups: the cash reward offer, the rate prompt and the new-cat announcement."""

from .widgets import CASH, NAV, button, call, close_button, image, popup, text, video_button

BROWN = "#5a3b1e"


def cash_reward():
    size = [860, 820]
    return popup("CashRewardPopUp", size, [
        text("Title", "Cash reward", [0, 320], [700, 100], 64),
        image("Icon", "icon_cash", [0, 170], [220, 160]),
        text("Amount", "0", [0, 20], [600, 120], 96, "#2e7d32"),
        text("Caption", "Cash", [0, -60], [600, 60], 40),
        text("BalanceLabel", "Your Cash:", [-90, -140], [360, 60], 38),
        text("Balance", "0", [150, -140], [240, 60], 38),
        video_button("ClaimButton", [0, -280], [460, 140], [call(CASH, "CashReward", "ShowCashRewardVideo")],
                     "Collect"),
        close_button(size, "CloseCashRewardPopUp")])


def rate():
    size = [860, 760]
    return popup("RatePopUp", size, [
        text("Title", "Enjoying Purrmerge?", [0, 280], [740, 100], 60),
        text("Body", "Rate us in the store. Following the link pays 100 Cash.", [0, 80], [740, 200], 42),
        button("RateButton", [0, -200], [420, 140], "button_buy", [call(NAV, "Navigation", "OpenURL", "")],
               [text("Label", "Rate", [0, 0], [380, 110], 52, "#ffffff")]),
        close_button(size, "CloseRatePopUp")])


def new_cat():
    size = [860, 1000]
    return popup("NewCatPopUp", size, [
        text("Title", "New cat!", [0, 410], [700, 100], 64),
        image("Icon", "cat_02", [0, 190], [300, 300]),
        text("Name", "", [0, 0], [700, 80], 54),
        text("Level", "Level: ", [0, -75], [700, 60], 40),
        # The Cash offer of a new level, shown only with the Cash features on.
        {"name": "CashOffer", "position": [0, -200], "size": [760, 120], "children": [
            text("Amount", "0", [-200, 0], [220, 80], 52, "#2e7d32"),
            text("Caption", "Cash", [-40, 0], [120, 60], 40),
            video_button("ClaimButton", [190, 0], [340, 110], [call(CASH, "CashReward", "ShowCashRewardVideo")],
                         "Collect")]},
        text("Balance", "", [0, -290], [400, 50], 34, BROWN),
        button("OkButton", [0, -400], [360, 120], "button_buy", [call(NAV, "Navigation", "OKButton")],
               [text("Label", "Great", [0, 0], [340, 100], 48, "#ffffff")])])
