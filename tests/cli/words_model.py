# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference model of the words text of an amount, kept apart from the C++ code on purpose.

It computes the same results by other means (integer arithmetic and rules for the tens instead
of lookup tables, decimal rounding instead of the C++ formatter), so that the command-line tool
can be checked against it on many inputs. Python 3 standard library only.

words_text(text, language, names, hyphens, capital, feminine, rectified) -> the text of the words panel,
where language is "fr", "ch be", "be" or "en", names is (unit, units, hundredth, hundredths) and
feminine is (unit is feminine, hundredth is feminine).
"""

import decimal
import math
import re

SIZE_MESSAGE = "Vous devez entrer un nombre en dessous de 10^66 (mille décilliards) !"
NOT_A_NUMBER = "#Erreur Nbre !"
NOT_POSITIVE = "Vous devez entrer un nombre positif\u00a0!"
LINE_END = "\n"
DEFAULT_NAMES = ("euro", "euros", "centime", "centimes")
MAX_FIGURES = 66

# --- French -----------------------------------------------------------------------------------

_FR_SMALL = ["zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf",
             "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize"]
_FR_TENS = {2: "vingt", 3: "trente", 4: "quarante", 5: "cinquante", 6: "soixante"}
# The tens that have a word of their own in each French usage; the others are counted in
# twenties as in France (soixante-dix, quatre-vingts, quatre-vingt-dix).
_FR_TENS_BY_USAGE = {
    "fr": _FR_TENS,
    "ch be": {**_FR_TENS, 7: "septante", 8: "huitante", 9: "nonante"},
    "be": {**_FR_TENS, 7: "septante", 9: "nonante"},
}
_ELIDING_INITIALS = set("AEIOUY€ÀÂÄÉÈÊËÎÏÔÖÛÙÜŸŒÆ")
# The long scale of the 1961 decree: the n-th power of a million is the n-illion, a thousand of
# them the n-illiard.
_FR_PREFIXES = ["m", "b", "tr", "quadr", "quint", "sext", "sept", "oct", "non", "déc"]
_FR_NOUNS = [prefix + ending for prefix in _FR_PREFIXES for ending in ("illion", "illiard")]
_FR_SCALES = {1: "", 2: " mille", **{rank: " " + noun + "s" for rank, noun in enumerate(_FR_NOUNS, 3)}}
_FR_ONE_WITH_SCALE = {1: "un", 2: "mille", **{rank: "un " + noun for rank, noun in enumerate(_FR_NOUNS, 3)}}


def _fr_below_twenty(n):
    return _FR_SMALL[n] if n < 17 else "dix-" + _FR_SMALL[n - 10]


def _fr_below_hundred(n, usage, eighty_takes_s):
    if n < 20:
        return _fr_below_twenty(n)
    tens, unit = divmod(n, 10)
    if tens in _FR_TENS_BY_USAGE[usage]:
        name = _FR_TENS_BY_USAGE[usage][tens]
        if unit == 0:
            return name
        if unit == 1:  # huitante et un, like septante et un
            return name + " et un"
        return name + "-" + _FR_SMALL[unit]
    if tens == 7:  # soixante-dix and what follows
        return "soixante et onze" if unit == 1 else "soixante-" + _fr_below_twenty(n - 60)
    if n == 80:
        return "quatre-vingts" if eighty_takes_s else "quatre-vingt"
    return "quatre-vingt-" + _fr_below_twenty(n - 80)


def _counts_a_feminine_name(value, usage):
    """Whether the units group `value` ends in the "un" that becomes "une" before a feminine name:
    a units figure 1, but not in onze, nor after the tens counted in twenties (soixante et onze,
    quatre-vingt-onze)."""
    rest = value % 100
    tens = rest // 10
    if rest % 10 != 1 or tens == 1:
        return False
    return not (tens in (7, 9) and tens not in _FR_TENS_BY_USAGE[usage])


def _fr_group(value, rank, usage, feminine=False):
    """Words of 1..999 in rank 1 (units) to 4 (milliards), with the scale word."""
    if rank == 1 and feminine and _counts_a_feminine_name(value, usage):
        return _fr_group(value, rank, usage) + "e"
    if value == 1:
        return _FR_ONE_WITH_SCALE[rank]
    # "vingt" and "cent" stay singular before "mille" only.
    before_mille = rank == 2
    hundreds, rest = divmod(value, 100)
    rest_words = _fr_below_hundred(rest, usage, not before_mille)
    if hundreds == 0:
        words = rest_words
    else:
        if hundreds == 1:
            head = "cent"
        elif rest == 0 and not before_mille:
            head = _FR_SMALL[hundreds] + " cents"
        else:
            head = _FR_SMALL[hundreds] + " cent"
        words = head if rest == 0 else head + " " + rest_words
    return words + _FR_SCALES[rank]


def _elides(currency_plural):
    return currency_plural != "" and currency_plural[0].upper() in _ELIDING_INITIALS


def french(digits, usage, currency_plural, feminine=False):
    """Words of a whole number (figures without leading zero) and one space, or the article
    after exact millions, or the size message."""
    if len(digits) > MAX_FIGURES:
        return SIZE_MESSAGE
    value = int(digits)
    if value == 0:
        return "zéro "
    groups = []
    rank, rest = 1, value
    while rest:
        rest, group = divmod(rest, 1000)
        if group:
            groups.append(_fr_group(group, rank, usage, feminine))
        rank += 1
    text = " ".join(reversed(groups)) + " "
    if value % 1_000_000 == 0:  # an exact number of a scale noun
        text += "d'" if _elides(currency_plural) else "de "
    return text


# --- English ----------------------------------------------------------------------------------

_EN_SMALL = ("zero one two three four five six seven eight nine ten eleven twelve thirteen "
             "fourteen fifteen sixteen seventeen eighteen nineteen").split()
_EN_TENS = "- - twenty thirty forty fifty sixty seventy eighty ninety".split()
# The short scale: the n-th power of a thousand beyond the first is the (n-1)-illion.
_EN_LATIN = ["m", "b", "tr", "quadr", "quint", "sext", "sept", "oct", "non", "dec", "undec", "duodec",
             "tredec", "quattuordec", "quindec", "sexdec", "septendec", "octodec", "novemdec", "vigint"]
_EN_SCALES = ["", "thousand"] + [prefix + "illion" for prefix in _EN_LATIN]


def _en_below_hundred(n):
    if n < 20:
        return _EN_SMALL[n]
    tens, unit = divmod(n, 10)
    return _EN_TENS[tens] + ("" if unit == 0 else " " + _EN_SMALL[unit])


def english(digits):
    if len(digits) > MAX_FIGURES:
        return SIZE_MESSAGE
    value = int(digits)
    if value == 0:
        return "zero "
    groups = []  # least significant first
    while value:
        value, group = divmod(value, 1000)
        groups.append(group)
    words = []
    for position in range(len(groups) - 1, -1, -1):
        group = groups[position]
        if group == 0:
            continue
        hundreds, rest = divmod(group, 100)
        if rest == 0:
            words.append(_en_below_hundred(hundreds) + " hundred")
        elif hundreds == 0:
            # "and" before a last group without hundreds, when there are groups before it
            if position == 0 and len(groups) > 1:
                words.append("and")
            words.append(_en_below_hundred(rest))
        else:
            words.append(_en_below_hundred(hundreds) + " hundred and " + _en_below_hundred(rest))
        if position > 0:
            words.append(_EN_SCALES[position])
    return " ".join(words) + " "


# --- The amount -------------------------------------------------------------------------------

# A comma followed by one or two figures is a decimal separator too ("12,5", as in French).
_NUMBER = re.compile(r"[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+|[0-9]*,[0-9]{1,2})(?:[eE][+-]?[0-9]+)?")


def read_number(text):
    """The exact value of a number written with "." as decimal separator (spaces already
    removed), or None; it must be finite as a double."""
    if not _NUMBER.fullmatch(text):
        return None
    exact = text.replace(",", ".")
    if not math.isfinite(float(exact)):
        return None
    return decimal.Decimal(exact)


def split_amount(value):
    """Figures of the whole part and of the cents (without leading zero), rounded once, half up
    on the figures as written (1.005 is 1.01, as at a till)."""
    context = decimal.Context(prec=2000, rounding=decimal.ROUND_HALF_UP, Emin=-999999, Emax=999999)
    with decimal.localcontext(context):
        rounded = value.copy_abs().quantize(decimal.Decimal("0.01"))
        hundredths = int(rounded * 100)
    whole, cents = divmod(hundredths, 100)
    return str(whole), str(cents)


def _number_words(digits, language, currency_plural, feminine):
    if language == "en":
        return english(digits)
    return french(digits, language, currency_plural, feminine)


def _rectify(words):
    """The 1990 spelling: a hyphen between two numerals, none beside the nouns of the scale
    (million, milliard, billion, billiard … décilliard) or the article after them."""
    pieces = words.split(" ")
    trailing = words.endswith(" ")
    if trailing:
        pieces = pieces[:-1]

    def numeral(word):
        noun = word.rstrip("s").endswith(("illion", "illiard"))
        return not (noun or word == "de" or word.startswith("d'"))

    out = pieces[0]
    for left, right in zip(pieces, pieces[1:]):
        out += ("-" if numeral(left) and numeral(right) else " ") + right
    return out + (" " if trailing else "")


def _hyphenate(words):
    words = words.replace(" ", "-")
    return words[:-1] + " " if words.endswith("-") else words


def words_text(text, language="fr", names=DEFAULT_NAMES, hyphens=False, capital=False,
               feminine=(False, False), rectified=False):
    unit, units, hundredth, hundredths = names
    compact = text.replace(" ", "")
    if compact == "":
        return ""
    value = read_number(compact)
    if value is None:
        return NOT_A_NUMBER
    if value < 0:
        return NOT_A_NUMBER + LINE_END + NOT_POSITIVE
    whole, cents = split_amount(value)
    whole_words = _number_words(whole, language, units, feminine[0])
    if whole_words == SIZE_MESSAGE:
        return SIZE_MESSAGE
    cents_words = _number_words(cents, language, units, feminine[1])
    if rectified and language != "en":
        whole_words = _rectify(whole_words)
        cents_words = _rectify(cents_words)
    if hyphens:
        whole_words = _hyphenate(whole_words)
        cents_words = _hyphenate(cents_words)
    result = (whole_words + (unit if whole in ("0", "1") else units) + " "
              + cents_words + (hundredth if cents in ("0", "1") else hundredths))
    if capital:
        result = result[0].upper() + result[1:]
    return result


def is_failure(result):
    """Whether the command-line tool counts this result as an input error."""
    return result.startswith("#Erreur") or result == SIZE_MESSAGE


if __name__ == "__main__":
    import sys
    for line in sys.stdin:
        print(words_text(line.rstrip("\n")).replace("\n", "\\n"))
