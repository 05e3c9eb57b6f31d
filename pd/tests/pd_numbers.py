"""How words of a lyr-host script become numbers, in lyr-host and in Pd; and what the Pd tests share
about scripts: whether their random draws repeat, and where their recordings go."""
import math
import os
import struct

NUMBER_CHARS = set("0123456789+-.eE")


def is_number(word):
    """A word that lyr-host (and Pd) read as a number rather than a symbol."""
    if not word or not set(word) <= NUMBER_CHARS or not any(c.isdigit() for c in word):
        return False
    try:
        float(word)
        return True
    except ValueError:
        return False


def single(value):
    """A value as Pd carries it: 32-bit float."""
    return struct.unpack("<f", struct.pack("<f", value))[0] if math.isfinite(value) and abs(value) < 3.5e38 else value


def atom_word(word):
    """A number as it reaches a binding from Pd, written for lyr-host: an int when it
    is integral and fits 32 bits, else a float ("3." style), at single precision."""
    if not is_number(word):
        return word
    v = single(float(word))
    if not math.isfinite(v):
        return word
    if v == math.trunc(v) and -2**31 <= v <= 2**31 - 1:
        return str(int(v))
    return float_word(v)


def float_word(v):
    text = "%.9g" % v
    return text if any(c in text for c in ".eE") or not math.isfinite(v) else text + "."


def pd_typed(script):
    """The script as Pd delivers it, for lyr-host: a lone number is a float message,
    every other number an atom typed by atom_word."""
    out = []
    for line in script.splitlines():
        words = line.split("#", 1)[0].split()
        if not words or words[0] in ("connect", "audio", "record", "dsp", "run", "free", "disable"):
            out.append(line)
        elif words[0] == "new":
            out.append(" ".join(words[:3] + [atom_word(w) for w in words[3:]]))
        elif len(words) == 2 and is_number(words[1]):
            v = single(float(words[1]))
            out.append(words[0] + " " + (float_word(v) if math.isfinite(v) else words[1]))
        else:
            out.append(" ".join(words[:1] + [atom_word(w) for w in words[1:]]))
    return "\n".join(out) + "\n"


def shortest(v):
    """A 32-bit float as lyr-host prints it: the shortest %g text that reads back to it."""
    if math.isnan(v):
        return "nan" if math.copysign(1.0, v) > 0 else "-nan"
    if math.isinf(v):
        return "inf" if v > 0 else "-inf"
    for precision in range(1, 10):
        text = "%.*g" % (precision, v)
        if single(float(text)) == v:
            return text
    return "%.9g" % v


def seeded(script):
    """False when a lyr.rlg draws from the time-of-day seed: its numbers differ from run to run."""
    rlg, seeds = set(), {}
    for line in script.splitlines():
        words = line.split("#", 1)[0].split()
        if len(words) >= 3 and words[0] == "new":
            if words[2] == "lyr.rlg":
                rlg.add(words[1])
                seeds[words[1]] = False
        elif words and words[0].split(":")[0] in rlg:
            name = words[0].split(":")[0]
            if words[1:2] == ["seed"]:
                seeds[name] = len(words) > 2 and words[2] not in ("0", "0.")
            elif words[1:2] == ["bang"] and not seeds[name]:
                return False
    return True


def with_recordings(script, folder, tag):
    """The script with every recording written into folder, and those files."""
    lines, files = [], []
    for line in script.splitlines():
        words = line.split("#", 1)[0].split()
        if len(words) == 3 and words[0] == "record":
            path = os.path.join(folder, "%s-%d.txt" % (tag, len(files)))
            files.append(path)
            line = " ".join(words[:2] + [path])
        lines.append(line)
    return "\n".join(lines) + "\n", files
