#!/usr/bin/env python3
"""Writes the later authored levels' JSON from a compact table of formations.

Each formation is typed as rows of one-letter codes, the back row first and the row
facing the squad last, exactly as the level files hold them. The files this writes are
the content; they are read and reviewed like any hand-written level, and tuned with
`krovela balance` (bench/balance_notes.md).

    bench/lay_out_levels.py            # rewrites content/levels/level_16.json onwards
                                       # and the level list in AllLevelsSettings.json
"""
import json
import pathlib

CODES = {
    ".": None,
    "s": "Scarecrow", "g": "Goblin", "b": "Brute", "o": "Troll",
    "a": "Archer", "v": "Veteran", "k": "Marksman", "K": "Deadeye",
    "l": "Ballista", "L": "HeavyBallista", "t": "Stormbow",
    "c": "Cannon", "C": "SiegeCannon", "D": "Mortar",
    "m": "Mage", "M": "Archmage", "w": "Warlock", "W": "Stormcaller",
    "r": "Rampart", "x": "Chest", "X": "BigChest", "T": "Treasury",
}

FIRST_WRITTEN = 16

# (field size, trophy kind or None, trophy count, stages); a stage is (has wall, rows).
LEVELS = [
    # 16
    (4, "Mage", 1, [
        (False, "k x . a / v . . v / g b . g / . v . ."),
        (True, "c l . . / . a . v / b X . . / r . g ."),
        (True, "L . X . / . c . . / v . . v / r . . ."),
        (True, "M L . . / c . . v / v X . . / b . v ."),
    ]),
    # 17
    (3, None, 0, [
        (False, "k x a / . v . / b . b"),
        (True, "m c . / . v v / r . r"),
        (True, "L X . / v . v / . b ."),
        (True, "c M . / . X v / r v ."),
        (True, "m l . / c . v / b r ."),
        (True, "a . a / g m . / r . b"),
    ]),
    # 18
    (4, "Knight", 1, [
        (False, "k x x v / . a a . / b . v . / . . . ."),
        (True, "c L . . / . m m . / r b . r / . . . ."),
        (True, "m X x . / v c . . / . L . b / . . . ."),
        (True, "l M . . / . v . c / b X . b / r . . ."),
        (True, "a . . a / g . . g / . b . . / r . . ."),
    ]),
    # 19
    (4, None, 0, [
        (False, "a x x a / v . . v / g b . g / . o . ."),
        (True, "c l . c / . a . v / b X . . / r . g ."),
        (True, "L X X . / . c . . / . v . v / r . . ."),
        (True, "M L . . / c . . v / v X . . / b . v ."),
        (True, "a . . a / . g . . / . . . . / r . . ."),
    ]),
    # 20
    (3, "Warrior", 2, [
        (False, "a x a / . v . / o . b"),
        (True, "m c . / . v v / r . r"),
        (True, "L X . / v . v / . o ."),
        (True, "c M . / . X v / r v ."),
        (True, "m l m / c . v / b r ."),
        (True, "l . c / v . . / r . b"),
    ]),
    # 21
    (4, None, 0, [
        (False, "k x x v / a . . a / o b . g / . . . ."),
        (True, "c L . c / . m m . / r b . r / . . . ."),
        (True, "m X x . / v c . v / . L . b / . . . ."),
        (True, "l M . . / . v . c / b X . b / r . v ."),
        (True, "m . . a / . v . a / b . . . / r . . ."),
    ]),
    # 22
    (4, "Archer", 2, [
        (False, "v x x a / a . . v / g o . g / . . . ."),
        (True, "c l . c / . a . v / b X . . / r . g ."),
        (True, "l X X . / . c . . / v v . v / r . . ."),
        (True, "M L . . / c . . v / v X . . / o . v ."),
        (True, "a . . a / . v . . / b . g . / r . . ."),
    ]),
    # 23
    (3, None, 0, [
        (False, "k x a / . v . / o . b"),
        (True, "m c . / . v v / r . r"),
        (True, "L X . / v . v / . o ."),
        (True, "c M . / . X v / r v ."),
        (True, "m l m / c . v / o r ."),
        (True, "L . c / v M . / r . o"),
    ]),
    # 24
    (4, "Mage", 2, [
        (False, "v x x k / a . . a / o b . o / . . . ."),
        (True, "c L . c / . m m . / r b . r / . . . ."),
        (True, "m X X . / v c . v / . L . o / . . . ."),
        (True, "l M . . / . v . c / b X . o / r . v ."),
        (True, "m . . a / . g . . / b . g . / r . . ."),
    ]),
    # 25
    (4, None, 0, [
        (False, "k x x k / v . . v / g o . o / . . . ."),
        (True, "c l . C / . a . k / o X . . / r . b ."),
        (True, "t X X . / . C . . / v v . v / r . . ."),
        (True, "M L . . / c . . k / k X . . / o . v ."),
        (True, "a . . a / . g . . / . . . . / r . . ."),
    ]),
    # 26
    (3, "Knight", 2, [
        (False, "k x v / . v . / o . o"),
        (True, "m c . / . v v / r . r"),
        (True, "t X . / v . k / . o ."),
        (True, "C M . / . X v / r v ."),
        (True, "m l m / c . v / o r ."),
        (True, "L . c / v M . / r . o"),
    ]),
    # 27
    (4, None, 0, [
        (False, "k x x k / a v . a / o b . o / . . . ."),
        (True, "C t . C / . m m . / r o . r / . . . ."),
        (True, "m X T . / v C . v / . L . o / . . . ."),
        (True, "l M . . / . k . C / o X . o / r . v ."),
        (True, "a . l . / . v . . / b . g . / r . . ."),
    ]),
    # 28
    (3, "Warrior", 2, [
        (False, "k x k / . v . / o . o"),
        (True, "m C . / . v k / r . r"),
        (True, "t X . / k . k / . o ."),
        (True, "C M . / . X v / r v ."),
        (True, "m l m / c . v / o r ."),
        (True, "L . C / k M . / r . o"),
    ]),
    # 29
    (4, None, 0, [
        (False, "k x x k / k . . v / g o . o / . v . ."),
        (True, "c l . C / . a . k / o X . . / r . b ."),
        (True, "t X X . / . C . . / v v . v / r . . ."),
        (True, "M L . . / c . . k / k X . . / o . v ."),
        (True, "a . . a / . v . . / b . g . / r . . ."),
    ]),
    # 30
    (4, "Archer", 2, [
        (False, "k x x k / a v . a / o b . o / . v . ."),
        (True, "C t . c / . m m . / r o . r / . . . ."),
        (True, "m X T . / v C . v / . L . o / . . . ."),
        (True, "l M . . / . k . C / o X . o / r . v ."),
        (True, "a . l . / . v . v / b . g . / r . . ."),
    ]),
    # 31
    (3, None, 0, [
        (False, "k x k / . k . / o . o"),
        (True, "w c . / . K k / r . r"),
        (True, "t X . / K . K / . o ."),
        (True, "C M . / . X k / r v ."),
        (True, "m l W / c . K / o r ."),
        (True, "L . C / v M . / r . o"),
    ]),
    # 32
    (4, "Knight", 2, [
        (False, "k x x k / v w . v / g o . o / . v . ."),
        (True, "c t . C / . a . k / o X . . / r . b ."),
        (True, "t X X . / . C . . / v v . k / r . . ."),
        (True, "M L . . / c . . k / k X . . / o . v ."),
        (True, "a . l a / . v . . / b . g . / r . . ."),
    ]),
    # 33
    (4, None, 0, [
        (False, "k x x k / a v . k / o b . o / . v . ."),
        (True, "C t . D / . m w . / r o . r / . . . ."),
        (True, "w X T . / v C . k / . L . o / . . . ."),
        (True, "l M . . / . k . C / o X . o / r . k ."),
        (True, "a . l . / . k . v / b . g . / r . . ."),
    ]),
    # 34
    (3, "Mage", 2, [
        (False, "K x K / . K . / o W o"),
        (True, "w D . / . K k / r . r"),
        (True, "t X . / K . K / . o ."),
        (True, "C w . / . X k / r v ."),
        (True, "W l m / D . K / o r ."),
        (True, "L . C / k M . / r . o"),
    ]),
    # 35
    (4, None, 0, [
        (False, "k x x k / k w . k / g o . o / . v . ."),
        (True, "D t . C / . K . k / o X . . / r . b ."),
        (True, "t X X . / . C . w / v k . k / r . . ."),
        (True, "M t . . / C . . k / k X . . / o . v ."),
        (True, "a . l a / . v . v / b . g . / r . . ."),
    ]),
    # 36
    (4, "Warrior", 3, [
        (False, "k x x k / k v . k / o o . o / . k . ."),
        (True, "D t . C / . m W . / r o . r / . C . ."),
        (True, "w X T . / v C . k / . t . o / . . . ."),
        (True, "t w . . / . k . C / o X . o / r . k ."),
        (True, "a . t . / . K . v / b . g . / r . . ."),
    ]),
    # 37
    (3, None, 0, [
        (False, "K x K / . K . / o W o"),
        (True, "W D . / . K k / r C r"),
        (True, "t X . / K . K / . o ."),
        (True, "C w . / . X k / r k ."),
        (True, "W t W / D . K / o r ."),
        (True, "L . C / k w . / r . o"),
    ]),
    # 38
    (4, "Knight", 3, [
        (False, "K x x K / K W . K / g o . o / . K . ."),
        (True, "D t . C / . K W k / o X . . / r . b ."),
        (True, "t X T . / . D . W / v K . K / r . . ."),
        (True, "w t . . / C . . k / k X . . / o . k ."),
        (True, "a . t a / . k . v / b . g . / r . . ."),
    ]),
    # 39
    (4, "Archer", 3, [
        (False, "k x x k / k w . k / o o . o / . v . ."),
        (True, "C t . C / . k . k / o X . . / r C o ."),
        (True, "t X T . / . C . w / k v . k / r . . ."),
        (True, "w t . . / C . . k / k X . v / o . v ."),
        (True, "a t . C / . v . C / o . . k / r v o ."),
    ]),
]


def formation(size, text):
    rows = [row.split() for row in text.split("/")]
    assert len(rows) == size, text
    out = []
    for row in rows:
        assert len(row) == size, text
        out.append([CODES[c] for c in row])
    return out


def write_level(path, size, trophy, count, stages):
    level = {"FieldSize": [size, size], "TrophyUnit": trophy, "TrophyCount": count, "Stages": []}
    for wall, text in stages:
        level["Stages"].append({"HasWall": wall, "Formation": formation(size, text)})
    # The house layout: one formation row per line.
    lines = ["{", f'  "FieldSize": [{size}, {size}],',
             f'  "TrophyUnit": {json.dumps(trophy)},', f'  "TrophyCount": {count},', '  "Stages": [']
    for i, stage in enumerate(level["Stages"]):
        lines += ["    {", f'      "HasWall": {json.dumps(stage["HasWall"])},', '      "Formation": [']
        rows = stage["Formation"]
        for j, row in enumerate(rows):
            cells = ", ".join(json.dumps(c) for c in row)
            lines.append(f"        [{cells}]" + ("," if j + 1 < len(rows) else ""))
        lines += ["      ]", "    }" + ("," if i + 1 < len(level["Stages"]) else "")]
    lines += ["  ]", "}"]
    path.write_text("\n".join(lines) + "\n")


def main():
    content = pathlib.Path(__file__).resolve().parent.parent / "content"
    for old in (content / "levels").glob("level_*.json"):
        if int(old.stem.split("_")[1]) >= FIRST_WRITTEN:
            old.unlink()
    for i, (size, trophy, count, stages) in enumerate(LEVELS):
        write_level(content / "levels" / f"level_{FIRST_WRITTEN + i:02d}.json", size, trophy, count, stages)
    total = FIRST_WRITTEN + len(LEVELS)
    names = ",\n".join(f'    "levels/level_{i:02d}.json"' for i in range(total))
    settings = content / "AllLevelsSettings.json"
    old = json.loads(settings.read_text())
    extra = "".join(f',\n  {json.dumps(k)}: {json.dumps(v)}' for k, v in old.items() if k != "Levels")
    settings.write_text('{\n  "Levels": [\n' + names + "\n  ]" + extra + "\n}\n")
    print(f"{len(LEVELS)} levels written, {total} in the list")


if __name__ == "__main__":
    main()
