#!/usr/bin/env python3
"""Independent reference for the ranking curve: the same single-precision steps, rounded with struct, printed as
C++ table rows for RankingFormulasTest.cpp.

    ranking_reference.py
"""

import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


TOP_TEN = [3100400, 1930700, 1200700, 889800, 803200, 750200, 683000, 654300, 627000, 600000]
A = f32(0.057764653)
B = f32(47.764652)
FOUR_A = f32(0.23105861)
B_SQUARED = f32(2281.4619)


def rank_of(score):
    for i, top in enumerate(TOP_TEN):
        if score > 2 * top:
            return i + 1
    if score <= 800:
        return 5001
    v = f32(f32(f32(score) * FOUR_A) + B_SQUARED)
    q = f32(math.sqrt(v))
    n = math.trunc((q + B) / (2.0 * A))
    return 5000 - n


def score_of(rank):
    rank = max(rank, 1)
    if rank < 10:
        return 2 * TOP_TEN[rank - 1]
    n = 5000 - rank
    p = f32(f32(n * n) * A)
    m = f32(f32(n) * -B)
    v = math.trunc(f32(p + m))
    v = int(v / 100) * 100 if v >= 0 else -((-v) // 100) * 100
    return 200 if v <= 0 else v


class Lrand48:
    """The C library's 48-bit generator: srand48 seeds the high 32 bits, the low 16 are 0x330E."""

    def __init__(self, seed):
        self.x = ((seed & 0xFFFFFFFF) << 16) | 0x330E

    def __call__(self):
        self.x = (0x5DEECE66D * self.x + 0xB) & ((1 << 48) - 1)
        return self.x >> 17


ALPHABET = "abcdefghijklmnopqrstuvwxyz"


def other_name(rand, female, male):
    kind = rand() % 50
    if kind == 0:
        return female[rand() % 200]
    if kind == 1:
        return male[rand() % 200]
    tag = ""
    for _ in range(rand() % 8):
        tag += ALPHABET[rand() % 26]
    if rand() % 10 == 1:
        tag += "_"
    for _ in range(rand() % 3):
        if rand() % 2 != 0:
            tag += str(rand() % 10000)
    if len(tag) < 5:
        if rand() % 2 != 0:
            tag += ALPHABET[rand() % 26]
        tag += str(rand() % 10000)
    if len(tag) < 5:
        tag += str(rand() % 100000)
    return tag[:12] if len(tag) > 11 else tag


if __name__ == "__main__":
    rand = Lrand48(12345)
    # First names are not needed for this seed's first draws unless a kind of 0 or 1 comes up.
    print([other_name(rand, ["<female>"] * 200, ["<male>"] * 200) for _ in range(6)])
    for score in [6200801, 6200800, 3861401, 1200001, 1200000, 1199999, 1000000, 500000, 100000, 54321, 10000,
                  1000, 801, 800, 0, -1]:
        print(f"{{{score}, {rank_of(score)}}},")
    print()
    for rank in [-3, 0, 1, 9, 10, 11, 100, 406, 1000, 2500, 4000, 4168, 4169, 4171, 4172, 5000, 5001, 5004, 5008]:
        print(f"{{{rank}, {score_of(rank)}}},")
