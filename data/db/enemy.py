"""The enemy table: one row per enemy model, the key equal to the line number (wave files name models by line).

Each mission's preload list says which models it brings and how many; a model brought in large numbers is a
small fighter, one brought a few at a time a medium plane, a single one a heavy gunship or an item carrier.
Bosses are the models the missions end with.
"""

# model -> boss id (key of the boss table)
BOSSES = {22: 1, 260: 2, 115: 3, 118: 4, 116: 5, 264: 6, 504: 7, 505: 8, 506: 9, 507: 10, 508: 11, 509: 12}

# The missions' enemy preload lists (model, count), missions 1 to 12.
MISSIONS = [
    "2,8 4,4 5,4 6,2 7,4 8,1 9,2 10,1 13,3 16,6 17,4 18,16 19,7 23,1 24,1 25,1 26,1 27,1 28,1 29,2 30,1 501,3",
    "2,6 4,4 5,4 7,4 19,7 25,1 26,1 31,8 32,2 33,4 37,1 38,3 41,1 42,8 45,6 46,4 47,4",
    "5,3 7,3 25,1 26,1 33,4 37,1 41,1 52,10 54,4 55,4 56,6 59,1 60,2 68,12 510,3 511,4 512,4 513,3 514,3 515,4 "
    "516,4 517,4 518,4 519,4 520,4 521,4",
    "5,2 7,3 23,2 33,5 52,7 118,1 510,4 511,4 512,4 513,4 514,3 522,8 523,2 524,1 525,10 526,12 527,1 528,1 529,1 "
    "530,3",
    "5,3 7,2 23,2 25,1 26,1 33,5 52,7 81,9 82,1 510,4 511,4 512,4 513,4 514,4 522,8 523,2 526,12 527,1 528,1 529,1 "
    "531,4 532,4 533,6 534,2 535,1",
    "23,1 33,4 52,8 81,6 82,1 121,1 125,6 129,7 131,3 336,2 526,12 527,1 528,1 529,1 531,4 532,4 533,6",
    "23,1 138,3 140,3 142,3 144,4 146,2 147,1 148,4 150,3 156,7 174,1 175,2 526,12 527,1 528,1 529,1 531,4 532,4 "
    "533,6 539,2 540,12 541,6",
    "131,3 142,3 144,3 148,4 150,3 156,7 160,4 163,7 174,1 175,2 200,1 336,2 510,4 511,2 512,4 513,3 514,3 526,12 "
    "527,1 528,1 529,1 531,4 532,4 533,6 534,2 535,1 536,8 537,2",
    "23,2 33,5 81,8 82,1 163,6 201,4 202,1 203,4 221,1 526,12 527,1 528,1 529,1 534,2 535,1 539,2 540,12 541,6",
    "23,1 142,2 144,4 148,3 150,3 156,7 160,3 163,6 174,1 175,2 200,1 226,2 228,4 241,1 242,1 336,2 531,4 532,4 "
    "533,6 538,3",
    "160,18 162,1 163,11 164,1 167,5 168,2 169,7 170,1 171,3 173,3 200,2",
    "5,3 7,3 25,1 222,3 224,3 244,1 509,1",
]

SMALL = [1, 2, 3, 4, 5, 6, 14]   # plane ids of the plane table
MEDIUM = [7, 8, 9, 10]
HEAVY = [11, 12, 13]
CARRIER_DROPS = [1, 3, 1, 5, 2, 4, 1, 12]  # power-up, shield, bomb, big power-up, life, diamond
SMALL_SHOOTERS = ["diji_aim", "diji_single", "diji_pair"]
MEDIUM_SHOOTERS = ["diji_fan", "diji_ring", "diji_burst"]
HEAVY_SHOOTERS = ["diji_heavy", "diji_spiral"]
BOSS_HP = [6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 23000, 26000, 30000, 36000]

largest = {}
first_mission = {}
for mission, text in enumerate(MISSIONS, start=1):
    for entry in text.split():
        model, count = (int(v) for v in entry.split(","))
        largest[model] = max(largest.get(model, 0), count)
        first_mission.setdefault(model, mission)

print("INT\tINT\tINT\tSTRING\tINT\tINT\tINT\tINT\tSTRING")
print("id\tkind\tplane or boss\tshooter group\thp\tscore\tdrop number\tdrop item\tnote")
carriers = 0
for model in range(max(max(largest), max(BOSSES)) + 1):
    tier = first_mission.get(model, 1)
    if model in BOSSES:
        boss = BOSSES[model]
        print(f"{model}\t1\t{boss}\tboss{boss}\t{BOSS_HP[boss - 1]}\t{20000 + 5000 * boss}\t{60 + 10 * boss}\t-1\tboss {boss}")
        continue
    count = largest.get(model, 0)
    if count >= 6 or count == 0:
        plane = SMALL[model % len(SMALL)]
        hp, score, drop, item, shooter = 30 + 5 * tier, 100, 2, -1, SMALL_SHOOTERS[model % 3]
        note = "fighter" if count else "spare fighter"
    elif count >= 2:
        plane = MEDIUM[model % len(MEDIUM)]
        hp, score, drop, item, shooter, note = 150 + 20 * tier, 300, 6, -1, MEDIUM_SHOOTERS[model % 3], "escort"
    elif model % 3 == 0:
        plane = HEAVY[model % len(HEAVY)]
        hp, score, drop, item, shooter, note = 600 + 60 * tier, 1000, 13, 1, HEAVY_SHOOTERS[model % 2], "gunship"
    else:
        plane = MEDIUM[model % len(MEDIUM)]
        item = CARRIER_DROPS[carriers % len(CARRIER_DROPS)]
        carriers += 1
        hp, score, drop, shooter, note = 200 + 20 * tier, 500, 6, MEDIUM_SHOOTERS[model % 3], "carrier"
    print(f"{model}\t0\t{plane}\t{shooter}\t{hp}\t{score}\t{drop}\t{item}\t{note}")
