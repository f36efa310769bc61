#!/usr/bin/env python3
"""Writes the monster templates content/prefabs/Fight/Monsters/<Id>_<SubId>.prefab.json, one
per row of content/tables/tbmonster.json, and Box.prefab.json.

The templates differ only in their controller class (kinds 1050, 1089 and 4001 have their
own), their size (the sprite's pixel size in content/sprites/monsters.sprites) and the
parts the special kinds need, so they are generated rather than written by hand. Run it
from the repository root after adding or resizing a monster, and commit the output:

    python3 tests/fight/monsters/make_monster_prefabs.py

The test MonsterPrefabsTest checks that every row has a template of the right class.
"""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
OUT = os.path.join(ROOT, "content", "prefabs", "Fight", "Monsters")
PIXELS_PER_UNIT = 32.0
ATLAS = "Assets/Atlas/Fight.spriteatlasv2"
# Sorting orders on the fight layer: blast marker 1, shadows 2, monsters 3, boxes 3, the
# tank 4 to 7, projectiles 8 (they fly above everything).
MARKER, SHADOW, BODY, SHOT = 1, 2, 3, 8
# The pulsing rims: elites glow gold, bosses flare red to magenta and faster.
ELITE_RIM = {"colorGradient": [[1, 0.85, 0.2, 1], [1, 0.4, 0.05, 1]], "cycleTime": 0.35}
BOSS_RIM = {"colorGradient": [[1, 0.15, 0.1, 1], [1, 0.35, 0.95, 1]], "cycleTime": 0.25}


def sprite_sizes():
    sizes = {}
    with open(os.path.join(ROOT, "content", "sprites", "monsters.sprites"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"anim (\d+_\d+) (\d+)x(\d+)", line)
            if m:
                sizes[m.group(1)] = int(m.group(2)) / PIXELS_PER_UNIT
    return sizes


def special_kinds():
    """The (Id, SubId) the waves bring as elites and as bosses."""
    elites, bosses = set(), set()
    with open(os.path.join(ROOT, "content", "tables", "tbwave.json"), encoding="utf-8") as f:
        for wave in json.load(f):
            elites.update((k["Id"], k["SubId"]) for k in wave.get("Elite", []))
            bosses.update((b["MonsterKey"]["Id"], b["MonsterKey"]["SubId"]) for b in wave.get("Boss", []))
    return elites, bosses


def ref(node, component=None):
    return {"node": node, "component": component} if component else {"node": node}


def art(sprite=None, controller=None):
    fields = {}
    if sprite:
        fields["Sprite"] = sprite
    if controller:
        fields["Controller"] = controller
    return {"type": "Fight.FightArt", "fields": fields}


def monster(mid, sub, size, rim=None):
    name = f"{mid}_{sub}"
    ctrl_class = "Fight.Monsters.MonsterCtrl" + (str(mid) if mid in (1050, 1089, 4001) else "")
    shot = mid == 4001
    fields = {
        "Col": ref("", "CircleCollider"),
        "Anim": ref("", "Animator"),
        "Spr": ref("", "SpriteRenderer"),
    }
    if not shot:
        # Every hit shows the body white for a moment (a projectile just goes).
        fields["HitFlash"] = ref("", "LmHitFlash")
    fields["DmgPos"] = ref("DmgPos")
    children = [{"name": "DmgPos", "position": [0, 0, round(size * 0.55, 3)]}]
    if not shot:
        children.insert(0, {
            "name": "Shadow", "position": [0, 0, round(-size * 0.42, 3)],
            "scale": [round(size * 2, 3), 1, round(size * 2, 3)],
            "components": [{"type": "SpriteRenderer", "fields": {"SortingOrder": SHADOW}},
                           art(sprite=ATLAS + "[shadow]")]})
    if mid == 1050:
        # The ring sprite is 2 units across: scaled to the blast's reach of about 0.33.
        fields["SrBoomArea"] = ref("BoomArea", "SpriteRenderer")
        children.append({
            "name": "BoomArea", "scale": [0.33, 1, 0.33],
            "components": [{"type": "SpriteRenderer", "fields": {"SortingOrder": MARKER}},
                           art(sprite=ATLAS + "[ring_range]")]})
    if mid == 1089:
        fields["FirePos"] = ref("FirePos")
        children.append({"name": "FirePos", "position": [0, 0.1, round(size * 0.1, 3)]})
    components = [
        {"type": "CircleCollider", "fields": {"Radius": round(size * (0.3 if shot else 0.36), 3)}},
        {"type": "SpriteRenderer", "fields": {"SortingOrder": SHOT if shot else BODY}},
        {"type": "Animator"},
        art(controller=f"Assets/Anims/Monster/{name}/AnimCtrl.controller"),
        {"type": ctrl_class, "fields": fields},
    ]
    if not shot:
        components.insert(2, {"type": "LmHitFlash"})
    if rim:
        components.append({"type": "LmSuperArmor", "fields": rim})
    return {"tag": "Monster", "components": components, "children": children}


def box():
    return {
        "tag": "Monster",
        "components": [
            {"type": "CircleCollider", "fields": {"Radius": 0.22}},
            {"type": "SpriteRenderer", "fields": {"SortingOrder": BODY}},
            {"type": "Fight.Monsters.BoxCtrl", "fields": {
                "Col": ref("", "CircleCollider"), "Spr": ref("", "SpriteRenderer"), "DmgPos": ref("DmgPos")}},
        ],
        "children": [{"name": "DmgPos", "position": [0, 0, 0.3]}],
    }


def write(name, template):
    with open(os.path.join(OUT, name + ".prefab.json"), "w", encoding="utf-8") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    sizes = sprite_sizes()
    elites, bosses = special_kinds()
    with open(os.path.join(ROOT, "content", "tables", "tbmonster.json"), encoding="utf-8") as f:
        rows = json.load(f)
    for row in rows:
        name = f"{row['Id']}_{row['SubId']}"
        key = (row["Id"], row["SubId"])
        rim = BOSS_RIM if key in bosses else ELITE_RIM if key in elites else None
        write(name, monster(row["Id"], row["SubId"], sizes.get(name, 0.5), rim))
    write("Box", box())
    print(f"{len(rows) + 1} templates in {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
