# SPDX-License-Identifier: GPL-3.0-or-later
"""A plain model of the base conversion, written apart from the C++ code to check it.

conv(text, origin, destination, letters_first, decimal=".") gives what ConvNbreBase answers
for `text` (spaces already removed): the digits, or one of the two error texts.
"""

import math
from decimal import Context, Decimal, localcontext
import re

DIGITS_FIRST = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
LETTERS_FIRST = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
ERR_BASE = "#Erreur Base !"
ERR_NBRE = "#Erreur Nbre !"
LARGEST = 2**64 - 1


def alphabet(letters_first):
    return LETTERS_FIRST if letters_first else DIGITS_FIRST


def _number_pattern(decimal):
    d = re.escape(decimal)
    # Where the separator is ".", a comma followed by one or two figures is one too ("12,5").
    comma = r"|[0-9]*,[0-9]{1,2}" if decimal == "." else ""
    return re.compile(
        r"[+-]?(?:[0-9]+(?:" + d + r"[0-9]*)?|" + d + r"[0-9]+" + comma + r")(?:[eE][+-]?[0-9]+)?\Z"
    )


_PATTERNS = {}


def read_decimal(text, decimal=".", saturate=True):
    """Base 10: figures only read exactly; other accepted forms through a double. Beyond
    LARGEST the value saturates, or stays as it is with saturate=False."""
    text = text.replace(" ", "")
    cap = (lambda v: min(v, LARGEST)) if saturate else (lambda v: v)
    if text and all("0" <= c <= "9" for c in text):
        return cap(int(text))
    pattern = _PATTERNS.setdefault(decimal, _number_pattern(decimal))
    if not pattern.match(text):
        return None
    x = float(text.replace(decimal, ".").replace(",", "."))
    if math.isinf(x) or math.isnan(x):
        return None
    whole = math.trunc(x)
    if whole >= 2**64:
        return cap(whole)
    return whole % 2**64


def read_in_base(text, base, letters_first, decimal=".", saturate=True):
    if base == 10:
        return read_decimal(text, decimal, saturate)
    digits = alphabet(letters_first)[:base]
    value = 0
    for c in text:
        if "a" <= c <= "z":
            c = c.upper()
        position = digits.find(c)
        if position < 0:
            return None
        value = value * base + position
    return min(value, LARGEST) if saturate else value


def write_in_base(value, base, letters_first):
    if base == 10:
        return str(value)
    digits = alphabet(letters_first)
    out = []
    while True:
        out.append(digits[value % base])
        value //= base
        if value == 0:
            return "".join(reversed(out))


def conv(text, origin, destination, letters_first, decimal="."):
    if origin < 2 or origin > 36 or destination < 2 or destination > 36:
        return ERR_BASE
    value = read_in_base(text, origin, letters_first, decimal)
    if value is None:
        return ERR_NBRE
    return write_in_base(value, destination, letters_first)


def group_size(base):
    return {2: 4, 8: 3, 10: 3, 16: 2}.get(base, 5)


def grouped(digits, base):
    """Groups of the base's size, counted from the right, one space between them."""
    n = group_size(base)
    digits = digits.replace(" ", "")
    head = len(digits) % n
    parts = [digits[:head]] if head else []
    parts += [digits[i : i + n] for i in range(head, len(digits), n)]
    return " ".join(parts)


BASE_REACH = 10000
REACH_MESSAGE = f"Le nombre doit s'écrire avec au plus {BASE_REACH} chiffres dans sa base d'origine."
NEGATIVE_MESSAGE = ("Un nombre négatif doit être au moins −9223372036854775808 (−2^63) : c'est le plus petit que le "
                    "complément à deux sur 64 bits écrit.")


def _exact_whole(text, origin, letters_first, decimal):
    """The exact whole number the text writes (base 10: its whole part, no double between) and
    the count of its figures in the origin base, leading zeros aside."""
    if origin == 10 and not all("0" <= c <= "9" for c in text):
        with localcontext(Context(prec=20000, Emax=999999, Emin=-999999)):
            value = int(Decimal(text.replace(decimal, ".").replace(",", ".")))
        return value, len(str(value))
    value = read_in_base(text, origin, letters_first, decimal, saturate=False)
    return value, len(write_in_base(value, origin, letters_first))


def cli_line(raw, origin, destination, letters_first, groups, decimal="."):
    """One output line of `marvolentix-cli base` and whether it is an error. Unlike the core,
    the tool converts a number beyond 2^64 - 1 exactly, up to BASE_REACH figures in its origin
    base, and names that reach beyond it."""
    text = raw.replace(" ", "")
    result = conv(text, origin, destination, letters_first, decimal)
    if result not in (ERR_BASE, ERR_NBRE) and origin == 10 and text.startswith("-"):
        # A negative number in 64-bit two's complement from its exact whole part, past the figures
        # a double holds exactly; below -2^63, the sentence.
        with localcontext(Context(prec=20000, Emax=999999, Emin=-999999)):
            magnitude = -int(Decimal(text.replace(decimal, ".").replace(",", ".")))
        if len(str(magnitude)) >= 16:
            if magnitude > 2**63:
                return NEGATIVE_MESSAGE, True
            result = write_in_base(2**64 - magnitude, destination, letters_first)
    elif result not in (ERR_BASE, ERR_NBRE):
        exact = read_in_base(text, origin, letters_first, decimal, saturate=False)
        if exact is not None and exact > LARGEST:
            value, figures = _exact_whole(text, origin, letters_first, decimal)
            if figures > BASE_REACH:
                return REACH_MESSAGE, True
            result = write_in_base(value, destination, letters_first)
    failed = result in (ERR_BASE, ERR_NBRE)
    if groups and not failed:
        result = grouped(result, destination)
    return result, failed
