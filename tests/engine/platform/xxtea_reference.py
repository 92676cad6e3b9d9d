#!/usr/bin/env python3
"""Reference for the XXTEA vectors in XxteaTest.cpp, written from the published corrected block TEA.

Usage: python3 xxtea_reference.py  -> prints each case's ciphertext as hex.
"""
import struct

DELTA = 0x9E3779B9
M = 0xFFFFFFFF


def words(b):
    b = b + b"\0" * (-len(b) % 4)
    return list(struct.unpack("<%dI" % (len(b) // 4), b))


def encrypt_words(v, k):
    n = len(v)
    if n < 2:
        return v
    rounds = 6 + 52 // n
    s = 0
    z = v[n - 1]
    for _ in range(rounds):
        s = (s + DELTA) & M
        e = (s >> 2) & 3
        for p in range(n):
            y = v[(p + 1) % n]
            mx = ((((z >> 5) ^ (y << 2) & M) + ((y >> 3) ^ (z << 4) & M)) & M) ^ (((s ^ y) + (k[(p & 3) ^ e] ^ z)) & M)
            v[p] = (v[p] + mx) & M
            z = v[p]
    return v


def encrypt(data, key):
    k = words((key + b"\0" * 16)[:16])
    v = words(data) + [len(data)]
    return struct.pack("<%dI" % len(v), *encrypt_words(v, k))


CASES = [
    (b"q316w2097", b"hello"),
    (b"q316w2097", b"0123456789abcdef"),
    (b"0123456789abcdefXYZ", b"A"),
]

if __name__ == "__main__":
    for key, plain in CASES:
        print(key, plain, encrypt(plain, key).hex())
