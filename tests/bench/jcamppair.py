#!/usr/bin/env python3
"""Writes a UV/VIS JCAMP-DX spectrum of 2,151 points for tools/bench, its y
in DIF and DUP with the y check, and the text export of the same points as
the instrument software saves it (as block_pair writes one).

Usage: jcamppair.py JCAMP EXPORT
"""
import math
import sys

FIRST, LAST = 2350, 200
POINTS = FIRST - LAST + 1
WIDTH = 80


def Absorbance(Nm):
    """A protein solution in a 1 cm cell: scatter rising into the UV, the
    bands of tryptophan and the peptide bond, a weak visible band, the
    water bands of the near infrared."""
    Bands = ((205, 3.6, 9), (280, 0.62, 14), (260, 0.31, 11), (415, 0.18, 30),
             (975, 0.045, 45), (1450, 0.42, 55), (1940, 0.95, 70))
    A = 0.041 + 0.012 * (400 / Nm) ** 4
    for Centre, Height, Width in Bands:
        A += Height * math.exp(-((Nm - Centre) / Width) ** 2)
    return A


def Values():
    # The instrument resolves 1e-5 absorbance and stops at 3.5: that gives
    # the flat runs (baseline, band tops, the cut-off in the deep UV).
    return [min(round(Absorbance(FIRST - I) * 1e5), 350000) * 10 for I in range(POINTS)]


def Asdf(Value, Positive, Negative):
    Digits = str(abs(Value))
    Lead = (Positive if Value >= 0 else Negative)[int(Digits[0])]
    return Lead + Digits[1:]


def Sqz(Value):
    return Asdf(Value, "@ABCDEFGHI", "@abcdefghi")


def Dif(Value):
    return Asdf(Value, "%JKLMNOPQR", "%jklmnopqr")


def Dup(Count):
    Digits = str(Count)
    return "STUVWXYZs"[int(Digits[0]) - 1] + Digits[1:]


def Runs(Y, Start):
    """(DIF text, points) from Start on: equal differences as one DIF and a DUP."""
    I = Start
    while I < len(Y):
        Step, Count = Y[I] - Y[I - 1], 1
        while I + Count < len(Y) and Y[I + Count] - Y[I + Count - 1] == Step:
            Count += 1
        yield Dif(Step) + (Dup(Count) if Count > 1 else ""), Count
        I += Count


def DataLines(Y):
    """Each line: its X, the y of that point in SQZ, then DIF and DUP. A
    line after the first starts at the last point of the one before (the
    y check)."""
    Lines, Start = [], 0
    while Start < len(Y) - 1 or not Lines:
        Line, Last = f"{FIRST - Start}{Sqz(Y[Start])}", Start
        for Text, Count in Runs(Y, Start + 1):
            if len(Line) + len(Text) > WIDTH:
                break
            Line, Last = Line + Text, Last + Count
        Lines.append(Line)
        Start = Last
    return Lines


def Decimal(Value):
    return f"{Value // 1000000}.{Value % 1000000:06d}"


def Jcamp(Y):
    Head = ["##TITLE=BSA 1 mg/ml in PBS, 1 cm", "##JCAMP-DX=4.24", "##DATA TYPE=UV/VIS SPECTRUM",
            "##ORIGIN=Labor 3", "##OWNER=Labor 3", "##DATE=24/03/11", "##TIME=10:42:17",
            "##SPECTROMETER/DATA SYSTEM=UV/VIS/NIR spectrometer", "##XUNITS=NANOMETERS",
            "##YUNITS=ABSORBANCE", "##XFACTOR=1", "##YFACTOR=0.000001", f"##FIRSTX={FIRST}",
            f"##LASTX={LAST}", f"##NPOINTS={POINTS}", f"##FIRSTY={Decimal(Y[0])}",
            f"##MINY={Decimal(min(Y))}", f"##MAXY={Decimal(max(Y))}", "##DELTAX=-1",
            "##XYDATA=(X++(Y..Y))"]
    return "\r\n".join(Head + DataLines(Y) + ["##END=", ""])


def Export(Y):
    Head = "PE UV       SUBTECH     SPECTRUM    ASCII       PEDS        4.00        -1\r\n"
    Head += "".join(f"header line {I}\r\n" for I in range(40)) + "#DATA\r\n"
    return Head + "".join(f"{FIRST - I}.000000\t{Decimal(V)}\r\n" for I, V in enumerate(Y))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: jcamppair.py JCAMP EXPORT")
    Y = Values()
    for Path, Text in ((sys.argv[1], Jcamp(Y)), (sys.argv[2], Export(Y))):
        with open(Path, "w", newline="", encoding="ascii") as F:
            F.write(Text)


main()
