"""Amounts as the game's labels show them, and the catalogue's prices."""

import json
import pathlib

SUFFIXES = ["K", "M", "B", "T", "Q", "QT", "S", "SEP", "O", "N", "D"]


def short(n):
    """The label form of an amount: 1.23K, 45M, 7QT (the two decimals cut, never rounded)."""
    if n <= 999:
        return str(n)
    row = min((len(str(n)) - 1) // 3, len(SUFFIXES)) - 1
    q = n // 10 ** (3 * (row + 1))
    suffix = SUFFIXES[row]
    if q >= 10 or len(suffix) > 1:
        return f"{q}{suffix}"
    digits = str(n)
    return f"{q}.{digits[1]}{digits[2]}{suffix}"


def prices():
    """The price of each cat level (1-based list index 0 = level 1), from the catalogue."""
    cats = json.loads((pathlib.Path(__file__).resolve().parents[2] / "assets" / "catalogue" / "cats.json").read_text())
    return [int(c["price"]) for c in cats["cats"]]
