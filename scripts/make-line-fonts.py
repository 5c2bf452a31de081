#!/usr/bin/env python3
"""Writes the host's line-font models (*.vlf) into host/resources/fonts.

A model gives, for each character, the advance width and the ink box in units of the height
of capitals. The glyphs are laid out from a few proportions per font: the widths of the
letter classes, the spacing between letters, the x-height, the descender depth and the
height an accent adds. The proportions of "eskd" follow the lettering of GOST 2.304 type B
(h = 10 d, capitals 6 d wide, spacing 2 d), "gost2304" its type A (h = 14 d, capitals 5 d),
"isocp" ISO 3098 type B; "txt" and "simplex" are plain sans lettering on a 6 and 9 unit grid.

Run it after changing a proportion; the files are data of the host, read at run time.
"""

import os

FONTS = {
    "txt": dict(U=6, xh=4, desc=2, acc=1.5, sp=2, space=6,
                w=dict(n=4, nar=3, w=4, ww=4, i=0, j=3, ln=4, lw=4, lnar=2, li=0, lj=1,
                       dig=4, d1=2, p0=0, pn=1, sym=4, symw=4)),
    "simplex": dict(U=9, xh=6, desc=3, acc=2, sp=3, space=7,
                    w=dict(n=6, nar=5, w=8, ww=10, i=0, j=4, ln=5, lw=8, lnar=3, li=0, lj=1,
                           dig=6, d1=2, p0=0, pn=2, sym=6, symw=10)),
    "isocp": dict(U=10, xh=7, desc=3, acc=2, sp=2, space=6,
                  w=dict(n=6, nar=5, w=7, ww=8, i=0, j=4, ln=5, lw=7, lnar=3, li=0, lj=1,
                         dig=5, d1=3, p0=0, pn=2, sym=5, symw=8)),
    "eskd": dict(U=10, xh=7, desc=3, acc=2, sp=2, space=6,
                 w=dict(n=6, nar=5, w=7, ww=8, i=0, j=5, ln=5, lw=6, lnar=4, li=0, lj=2,
                        dig=5, d1=3, p0=1, pn=2, sym=5, symw=8)),
    "gost2304": dict(U=14, xh=10, desc=4, acc=3, sp=2, space=5,
                     w=dict(n=5, nar=4, w=6, ww=7, i=0, j=4, ln=4, lw=6, lnar=3, li=0, lj=1,
                            dig=5, d1=3, p0=1, pn=2, sym=5, symw=7)),
}


def vertical(kind, f):
    """(ymin, ymax) of a vertical class, in units."""
    U, xh, desc, acc = f["U"], f["xh"], f["desc"], f["acc"]
    idot = xh + (U - xh) * 0.6
    table = {
        "cap": (0, U), "capacc": (0, U + acc), "capdesc": (-desc / 2, U), "capced": (-desc, U),
        "captail": (-desc / 3, U), "x": (0, xh), "asc": (0, U), "desc": (-desc, xh),
        "ascdesc": (-desc, U), "xacc": (0, xh + acc), "xdesc": (-desc / 2, xh),
        "xced": (-desc * 0.7, xh), "descacc": (-desc, xh + acc), "idot": (0, idot),
        "jdot": (-desc, idot), "tasc": (0, U * 0.85),
    }
    if kind in table:
        return table[kind]
    lo, hi = kind  # fractions of U
    return (lo * U, hi * U)


# Character -> (width class, vertical class or (low, high) as fractions of the cap height).
GLYPHS = {}


def put(chars, width, vert):
    for c in chars:
        GLYPHS[ord(c)] = (width, vert)


# ASCII
put("!", "p0", "cap")
put('"', "pn", (0.7, 1.0))
put("#", "sym", "cap")
put("$", "sym", (-0.15, 1.15))
put("%", "symw", "cap")
put("&", "sym", "cap")
put("'", "p0", (0.7, 1.0))
put("()[]{}", "pn", (-0.2, 1.1))
put("*", "sym", (0.3, 0.9))
put("+", "sym", (0.15, 0.85))
put(",", "p0", (-0.2, 0.1))
put("-", "sym", (0.5, 0.5))
put(".", "p0", (0.0, 0.1))
put("/\\", "sym", "cap")
put("0234567890", "dig", "cap")
put("1", "d1", "cap")
put(":", "p0", "x")
put(";", "p0", (-0.2, 0.7))
put("<>", "sym", (0.1, 0.9))
put("=", "sym", (0.3, 0.7))
put("?", "sym", "cap")
put("@", "symw", (-0.2, 1.0))
put("ABCDGHKNOPRSTUVXYZ", "n", "cap")
put("Q", "n", "captail")
put("EFL", "nar", "cap")
put("I", "i", "cap")
put("J", "j", "cap")
put("M", "w", "cap")
put("W", "ww", "cap")
put("^", "sym", (0.6, 1.0))
put("_", "sym", (-0.2, -0.2))
put("`", "p0", (0.8, 1.0))
put("|", "p0", (-0.2, 1.1))
put("~", "sym", (0.4, 0.6))
put("acenosuvxz", "ln", "x")
put("bdhk", "ln", "asc")
put("gpqy", "ln", "desc")
put("mw", "lw", "x")
put("r", "lnar", "x")
put("f", "lnar", "asc")
put("t", "lnar", "tasc")
put("i", "li", "idot")
put("l", "li", "asc")
put("j", "lj", "jdot")

# Latin-1
put("\u00a1", "p0", "desc")
put("\u00a2", "dig", (-0.1, 0.8))
put("\u00a3\u00a5", "dig", "cap")
put("\u00a4\u00d7\u00f7", "sym", (0.15, 0.85))
put("\u00a6", "p0", (-0.2, 1.1))
put("\u00a7", "dig", (-0.1, 1.0))
put("\u00a8\u00b0", "pn", (0.8, 1.0))
put("\u00a9\u00ae\u00bc\u00bd\u00be", "symw", "cap")
put("\u00aa\u00b2\u00b3\u00b9\u00ba", "lnar", (0.5, 1.0))
put("\u00ab\u00bb", "sym", (0.1, 0.6))
put("\u00ac", "sym", (0.3, 0.6))
put("\u00ad", "sym", (0.5, 0.5))
put("\u00af", "sym", (1.0, 1.0))
put("\u00b1", "sym", (0.0, 0.9))
put("\u00b4", "p0", (0.8, 1.0))
put("\u00b5", "ln", "desc")
put("\u00b6", "dig", (-0.2, 1.0))
put("\u00b7", "p0", (0.45, 0.5))
put("\u00b8", "pn", (-0.3, 0.0))
put("\u00bf", "sym", "desc")
put("\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6"
    "\u00d9\u00da\u00db\u00dc\u00dd", "n", "capacc")
put("\u00c6", "ww", "cap")
put("\u00c7", "n", "capced")
put("\u00c8\u00c9\u00ca\u00cb", "nar", "capacc")
put("\u00cc\u00cd\u00ce\u00cf", "pn", "capacc")
put("\u00d0\u00d8\u00de", "n", "cap")
put("\u00df\u00f0", "ln", "asc")
put("\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e8\u00e9\u00ea\u00eb\u00f1\u00f2\u00f3"
    "\u00f4\u00f5\u00f6\u00f9\u00fa\u00fb\u00fc", "ln", "xacc")
put("\u00e6", "lw", "x")
put("\u00e7", "ln", "xced")
put("\u00ec\u00ed\u00ee\u00ef", "pn", "xacc")
put("\u00f8", "ln", "x")
put("\u00fd\u00ff", "ln", "descacc")
put("\u00fe", "ln", "ascdesc")

# Cyrillic
put("\u0410\u0411\u0412\u0417\u0418\u041a\u041b\u041d\u041e\u041f\u0420\u0421\u0422"
    "\u0423\u0425\u0427\u042c\u042d\u042f\u0404\u0405", "n", "cap")
put("\u0413\u0415", "nar", "cap")
put("\u0414\u0426", "n", "capdesc")
put("\u0416\u0428\u042e\u0409\u040a", "ww", "cap")
put("\u0429", "ww", "capdesc")
put("\u0419\u040c\u040d\u040e", "n", "capacc")
put("\u041c\u0424\u042a\u042b\u0402\u040b", "w", "cap")
put("\u0400\u0401\u0403\u0490", "nar", "capacc")
put("\u0406", "i", "cap")
put("\u0407", "pn", "capacc")
put("\u0408", "j", "cap")
put("\u040f", "n", "capdesc")
put("\u0430\u0432\u0435\u0437\u0438\u043a\u043b\u043d\u043e\u043f\u0441\u0442\u0445\u0447"
    "\u044a\u044c\u044d\u044f\u0454\u0455", "ln", "x")
put("\u0431\u045b", "ln", "asc")
put("\u0433", "lnar", "x")
put("\u0434\u0446\u045f", "ln", "xdesc")
put("\u0436\u043c\u0448\u044b\u044e\u0459\u045a", "lw", "x")
put("\u0449", "lw", "xdesc")
put("\u0439\u0450\u0451\u045c\u045d", "ln", "xacc")
put("\u0440\u0443", "ln", "desc")
put("\u0444", "lw", "ascdesc")
put("\u0452", "ln", "ascdesc")
put("\u0453\u0491", "lnar", "xacc")
put("\u0456", "li", "idot")
put("\u0457", "pn", "xacc")
put("\u0458", "lj", "jdot")
put("\u045e", "ln", "descacc")

# Signs the host's text codes and Russian drawings use
put("\u2013", "sym", (0.5, 0.5))
put("\u2014", "symw", (0.5, 0.5))
put("\u2018\u2019", "p0", (0.7, 1.0))
put("\u201c\u201d", "pn", (0.7, 1.0))
put("\u201e", "pn", (-0.2, 0.1))
put("\u2026", "symw", (0.0, 0.1))
put("\u2116", "symw", "cap")
put("\u2205", "n", (-0.1, 1.1))
put("\u20ac", "n", "cap")


def fmt(v):
    v = round(v, 4)
    return str(int(v)) if v == int(v) else repr(v)


def write(name, f, folder):
    lines = [
        "# Line-font model \"%s\" of the host: advance widths and ink boxes of its glyphs." % name,
        "# Written by make-line-fonts.py. Units: the height of capitals is 'units'. Rows: code",
        "# point (hex), advance, then the ink box xmin ymin xmax ymax, or '-' for a glyph that",
        "# draws nothing. A character the model lacks is measured as '?'.",
        "font %s" % name,
        "units %s" % fmt(f["U"]),
        "glyph 0020 %s -" % fmt(f["space"]),
        "glyph 00A0 %s -" % fmt(f["space"]),
    ]
    for code in sorted(GLYPHS):
        width_class, vert = GLYPHS[code]
        w = f["w"][width_class]
        lo, hi = vertical(vert, f)
        x0 = f["sp"] / 2
        lines.append("glyph %04X %s %s %s %s %s" % (code, fmt(w + f["sp"]), fmt(x0), fmt(lo),
                                                    fmt(x0 + w), fmt(hi)))
    with open(os.path.join(folder, name + ".vlf"), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    fonts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host", "resources", "fonts")
    for font_name, proportions in FONTS.items():
        write(font_name, proportions, fonts)
