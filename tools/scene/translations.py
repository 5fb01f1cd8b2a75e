"""The translations: the language selector of the settings and the behaviour that translates
every label of the scene by its text (the table is assets/streaming/Translations.bytes)."""

import json
import pathlib

SELECTOR = "Canvas/Popups/SettingsPopUp/Language/Selector"
# The selector's options in the table's column order, each language named in itself.
LANGUAGES = ["English", "Tiếng Việt", "Bahasa Indonesia", "ภาษาไทย"]
CATALOGUE = pathlib.Path(__file__).resolve().parent.parent.parent / "assets" / "catalogue" / "cats.json"


def selector():
    """The settings' language row: a caption and the drop-down."""
    return {"name": "Language", "position": [0, -60], "size": [760, 110], "children": [
        {"name": "Caption", "position": [-250, 0], "size": [240, 90],
         "components": [{"type": "Text", "text": "Language", "fontSize": 40, "color": "#5a3b1e"}]},
        {"name": "Selector", "position": [130, 0], "size": [460, 100],
         "components": [{"type": "Image", "sprite": "input_back"},
                        {"type": "Dropdown", "options": LANGUAGES, "value": 0}]}]}


def _walk(node, path, texts, fields):
    here = f"{path}/{node['name']}" if path else node["name"]
    for component in node.get("components", []):
        if component.get("type") == "Text":
            texts.append(here)
        elif component.get("type") == "InputField":
            fields.append(here)
    for child in node.get("children", []):
        _walk(child, here, texts, fields)


def expanded_rows():
    """The labels of the shop rows the catalogue adds at load time: the name ("???" while
    masked) and the button's text ("Unlock", "???" or the price)."""
    cats = json.loads(CATALOGUE.read_text())["cats"]
    rows = "Canvas/Popups/ShopPopUp/Content"
    return [label for cat in cats
            for label in (f"{rows}/Row{cat['name']}/Name", f"{rows}/Row{cat['name']}/{cat['name']}/Price")]


def translations(objects):
    """The Translations behaviour, given every label of `objects` (the scene's top objects)."""
    texts, fields = [], []
    for node in objects:
        _walk(node, "", texts, fields)
    return {"name": "Translations", "components": [
        {"type": "Translations", "txts": texts + expanded_rows(), "hints": fields, "languagesDd": SELECTOR}]}
