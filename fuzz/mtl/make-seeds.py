#!/usr/bin/env python3
"""Writes the mtl target's seeds into corpus/: libraries as exporters write them and their edges (every
map option, grey and short Kd lines, CR and CR LF line ends, statements before the first newmtl, a
name defined twice, long names, folders with backslashes, the colour and opacity statements)."""
import os

seeds = {
    "plain.mtl": "# two materials\nnewmtl red\nKd 1 0 0\nmap_Kd skin.png\n\nnewmtl a\nKd 0 0 1\n",
    "map-options.mtl": "newmtl a\n"
    "map_Kd -blendu on -blendv off -bm 0.5 -boost 2 -cc on -clamp off -imfchan r -mm 0 1 "
    "-texres 256 -o 0.1 0.2 0.3 -s 2 2 -t 1 img.jpg\n"
    "newmtl b\nmap_Kd -o 1 -s 1 2 3 4 five.png\nnewmtl c\nmap_Kd -unknown x.png\nnewmtl d\nmap_Kd -s\n",
    "kd-forms.mtl": "newmtl a\nKd 0.5\nKd 1 2\nKd x y z\nKd 1e40 -1e40 nan\nKD 0.1 0.2 0.3\nkd .5 .5 .5\n",
    "line-ends.mtl": "newmtl a\r\nKd 1 1 1\r\nnewmtl red\rKd 0 1 0\rmap_Kd\tfolder\\tex.tga\r",
    "before-newmtl.mtl": "Kd 1 0 0\nmap_Kd lost.png\nnewmtl\nnewmtl a\n\tKd\t0.2 0.3 0.4  \n",
    "twice.mtl": "newmtl a\nKd 1 0 0\nmap_Kd one.png\nnewmtl a\nKd 0 1 0\nnewmtl red\nmap_Kd one.png\n",
    "long-names.mtl": "newmtl " + "n" * 300 + "\nmap_Kd " + "d/" * 100 + "x.png\nnewmtl a b c\n",
    "colours.mtl": "newmtl a\nKa 0.1 0.1 0.1\nKs 1 1 1\nNs 96\nd 0.5\nTr 0.25\nillum 2\n"
    "newmtl red\nKs 2\nNs -5\nd\nTr x\nmap_Ks spec.png\nmap_d alpha.png\nmap_Bump -bm 2 bump.png\n",
    "absolute.mtl": "newmtl a\nmap_Kd /textures/abs.png\nnewmtl red\nmap_Kd C:\\\\textures\\\\drive.png\n",
    "empty.mtl": "",
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
os.makedirs(here, exist_ok=True)
for name, text in seeds.items():
    with open(os.path.join(here, name), "wb") as out:
        out.write(text.encode())
