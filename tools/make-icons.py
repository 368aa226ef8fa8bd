#!/usr/bin/env python3
# Run from tessaly/shell/icons: python3 ../../../tools/make-icons.py
# Draws the toolbar buttons and icons as small PNGs from character maps.
import struct, zlib
PAL = {'.': None, 'k': (0,0,0), 'w': (255,255,255), 'g': (128,128,128), 'l': (192,192,192),
       'y': (255,255,0), 'o': (128,128,0), 'b': (0,0,128), 'B': (0,0,255), 'r': (255,0,0),
       'c': (0,255,255), 'G': (0,255,0), 'm': (255,0,255), 'R': (128,0,0), 'n': (0,128,128)}
def png(name, rows):
    h = len(rows); w = len(rows[0])
    raw = b''
    for r in rows:
        assert len(r) == w, (name, r)
        raw += b'\x00' + b''.join(bytes(PAL[c] + (255,)) if PAL[c] else b'\x00\x00\x00\x00' for c in r)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
    open(name, 'wb').write(data)
icons = {
'new.png': [
"................",
"..kkkkkkk.......",
"..kwwwwwkk......",
"..kwwwwwkwk.....",
"..kwwwwwkkkk....",
"..kwwwwwwwwk....",
"..kwwwwwwwwk....",
"..kwwwwwwwwk....",
"..kwwwwwwwwk....",
"..kwwwwwwwwk....",
"..kwwwwwwwwk....",
"..kwwwwwwwwk....",
"..kwwwwwwwwk....",
"..kkkkkkkkkk....",
"................"],
'open.png': [
"................",
"..........kkk...",
".........k...k.k",
"..............kk",
".kkk.........kkk",
"kyWykkkkkkk.....",
"kWyWyWyWyWk.....",
"kyWyWyWyWyk.....",
"kWyWykkkkkkkkkk.",
"kyWykoooooooook.",
"kWykoooooooook..",
"kykoooooooook...",
"kkoooooooook....",
"kkkkkkkkkkk.....",
"................"],
'save.png': [
"................",
".kkkkkkkkkkkkkk.",
".kbkwwwwwwwwkbk.",
".kbkwwwwwwwwkkk.",
".kbkwwwwwwwwkbk.",
".kbkwwwwwwwwkbk.",
".kbbkkkkkkkkbbk.",
".kbbbbbbbbbbbbk.",
".kbbkkkkkkkkbbk.",
".kbbkllllkblbbk.",
".kbbkllllkblbbk.",
".kbbkllllkblbbk.",
"..kbkkkkkkkkbbk.",
"...kkkkkkkkkkkk.",
"................"],
'cut.png': [
"................",
"...k.....k......",
"...k.....k......",
"...k.....k......",
"...kk...kk......",
"....k...k.......",
"....kk.kk.......",
".....kkk........",
"......k.........",
".....bkb........",
"...bbb.bbb......",
"..b..b.b..b.....",
"..b..b.b..b.....",
"..b..b.b..b.....",
"...bb...bb......"],
'copy.png': [
"................",
"kkkkkk..........",
"kwwwwkk.........",
"kwkkwkwk........",
"kwwwwkkkkkkk....",
"kwkkkwkwwwwkk...",
"kwwwwwkwkkwkwk..",
"kwkkkwkwwwwkkkk.",
"kwwwwwkwkkkwwwk.",
"kkkkkkkwwwwwwwk.",
"......kwkkkkkwk.",
"......kwwwwwwwk.",
"......kwkkkkkwk.",
"......kwwwwwwwk.",
"......kkkkkkkkk."],
'paste.png': [
"................",
"....kkkkk.......",
".kkkkyyykkkk....",
"kokkkkkkkkkok...",
"kokwwwwwwwkok...",
"kokkkkkkkkkok...",
"koooooooooook...",
"kooookkkkkkkkk..",
"kooookwwwwwwkwk.",
"kooookwkkkkwkkkk",
"kooookwwwwwwwwwk",
"kooookwkkkkkkkwk",
"kooookwwwwwwwwwk",
".kkkkkwkkkkkkkwk",
"......kkkkkkkkkk"],
'print.png': [
"................",
"....kkkkkkkkk...",
"...kwwwwwwwwk...",
"...kwkkkkkwk....",
"..kwwwwwwwwk....",
"..kkkkkkkkkkkk..",
".kllllllllllklk.",
"kkkkkkkkkkkkkllk",
"kllllllllllllllk",
"klllllllllGGlkkk",
"kkkkkkkkkkkkklkk",
"kllllllllllllkk.",
".kkkkkkkkkkkkk..",
"................",
"................"],
'about.png': [
"................",
".....kkkkk......",
"....kBBBBBk.....",
"...kBBkkkBBk....",
"...kBBk.kBBk....",
"....kk.kBBk.....",
"......kBBk......",
".....kBBk.......",
".....kBBk.......",
"......kk........",
".....kkkk.......",
".....kBBk.......",
".....kBBk.......",
"......kk........",
"................"],
}
for name, rows in icons.items():
    png(name, [r.replace('W','w') for r in rows])
# A television showing colour bars: 32 x 32 and 16 x 16.
def tv(size):
    rows = []
    bars = 'wycGmrBk'
    for y in range(size):
        row = ''
        for x in range(size):
            s = size / 32
            if y < 3*s and (abs(x - y - 10*s) < 1.2*s or abs(x + y - 22*s) < 1.2*s) and y > 0:
                row += 'k'
            elif 3*s <= y < 27*s and 1*s <= x < 31*s:
                if 5*s <= y < 23*s and 3*s <= x < 25*s:
                    row += bars[min(7, int((x - 3*s) / (22*s) * 8))]
                elif 26*s <= x < 29*s and (7*s <= y < 9*s or 12*s <= y < 14*s):
                    row += 'l'
                else:
                    row += 'R' if (x < 2*s or x >= 30*s or y < 4*s or y >= 26*s) else 'o'
            elif 27*s <= y < 29*s and (5*s <= x < 8*s or 24*s <= x < 27*s):
                row += 'k'
            else:
                row += '.'
        rows.append(row)
    return rows
png('app32.png', tv(32)); png('app16.png', tv(16))
# The document icon: a page with bars.
doc = []
for y in range(32):
    row = ''
    for x in range(32):
        if 6 <= x < 26 and 2 <= y < 30:
            edge = x in (6, 25) or y in (2, 29)
            if edge: row += 'k'
            elif 9 <= x < 23 and 6 <= y < 16: row += 'wycGmrBk'[min(7, (x - 9) * 8 // 14)]
            elif 9 <= x < 23 and y in (19, 22, 25): row += 'g'
            else: row += 'w'
        else: row += '.'
    doc.append(row)
png('doc32.png', doc)
png('doc16.png', [''.join(doc[y][x] for x in range(0, 32, 2)) for y in range(0, 32, 2)])

# Vorlamp's icon, in vorlamp/icons: a yellow swatch over a trace on a graticule.
import math, os
vorlamp = []
for y in range(32):
    row = ''
    for x in range(32):
        level = 17 + 9 * math.sin(x * 4 * math.pi / 32)
        if x in (0, 31) or y in (0, 31): row += 'k'
        elif abs(y - level) < 1.3: row += 'k'
        elif y in (8, 26): row += 'r'
        elif 20 <= x < 30 and 2 <= y < 7: row += 'y'
        elif y % 3 == 2 and x % 2 == 0: row += 'l'
        else: row += 'w'
    vorlamp.append(row)
here = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'vorlamp', 'icons')
png(os.path.join(here, 'vorlamp32.png'), vorlamp)
png(os.path.join(here, 'vorlamp16.png'), [''.join(vorlamp[y][x] for x in range(0, 32, 2)) for y in range(0, 32, 2)])
