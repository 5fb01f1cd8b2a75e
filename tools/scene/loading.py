"""The loading screen shown until the tuning sheets and the advertising SDK are ready."""

from .widgets import button, call, text


def loading():
    return {"name": "Loading", "size": [1080, 1920],
            "components": [{"type": "LoadinScreen", "slider": "Loading/Progress", "loadingTxt": "Loading/Text",
                            "button": "Loading/RetryButton", "game": "Canvas"}],
            "children": [
                {"name": "Background", "size": [1080, 1920],
                 "components": [{"type": "Image", "sprite": "background", "color": "#fbe7c6"}]},
                text("Title", "Purrmerge", [0, 520], [900, 160], 110),
                {"name": "Cat", "position": [0, 120], "size": [420, 420],
                 "components": [{"type": "LoadingCatAnimation", "eyesOpen": "Loading/Cat/EyesOpen",
                                 "eyesClosed": "Loading/Cat/EyesClosed"}],
                 "children": [
                     {"name": "EyesOpen", "size": [420, 420],
                      "components": [{"type": "Image", "sprite": "cat_01", "preserveAspect": True}]},
                     {"name": "EyesClosed", "active": False, "size": [420, 420],
                      "components": [{"type": "Image", "sprite": "cat_01_blink", "preserveAspect": True},
                                     {"type": "Animator", "states": ["LoadingBlink"]}]}]},
                {"name": "Progress", "position": [0, -260], "size": [700, 44],
                 "components": [{"type": "Slider", "minValue": 0, "maxValue": 5, "value": 0}],
                 "children": [
                     {"name": "Background", "size": [700, 44], "components": [{"type": "Image", "sprite": "slider_back"}]},
                     {"name": "Fill", "size": [700, 44], "components": [{"type": "Image", "sprite": "slider_fill"}]}]},
                text("Text", "Connecting...", [0, -360], [800, 90], 52),
                button("RetryButton", [0, -520], [420, 140], "button_buy",
                       [call("Loading", "LoadinScreen", "RetryLoading")],
                       [text("Label", "Retry", [0, 0], [400, 110], 52, "#ffffff")], active=False)]}
