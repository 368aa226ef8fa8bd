#!/usr/bin/env python3
# Run from tessaly/shell/icons: python3 ../../../tools/make-icons.py
# Draws the toolbar buttons and icons as small PNGs from character maps, and the programs'
# desktop icons (desktop/icons) as SVG and PNG from lists of shapes.
import struct, zlib
PAL = {'.': None, 'k': (0,0,0), 'w': (255,255,255), 'g': (128,128,128), 'l': (192,192,192),
       'y': (255,255,0), 'o': (128,128,0), 'b': (0,0,128), 'B': (0,0,255), 'r': (255,0,0),
       'c': (0,255,255), 'G': (0,255,0), 'm': (255,0,255), 'R': (128,0,0), 'n': (0,128,128)}
def png(name, rows):
    w = len(rows[0])
    for r in rows:
        assert len(r) == w, (name, r)
    png_rgba(name, [[PAL[c] + (255,) if PAL[c] else (0, 0, 0, 0) for c in r] for r in rows])
def png_rgba(name, pixels):
    h = len(pixels); w = len(pixels[0])
    raw = b''.join(b'\x00' + b''.join(bytes(p) for p in row) for row in pixels)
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

# The programs' icons for the desktop, in desktop/icons: each is a list of filled shapes on a
# 48 x 48 grid, written once as SVG and once as a 48 x 48 PNG sampled 4 x 4 times a pixel.
def hexrgb(c): return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))
def rect(x, y, w, h, c): return ('rect', (x, y, w, h), c)
def poly(points, c): return ('poly', points, c)
def line(x1, y1, x2, y2, width, c):
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy); ox, oy = -dy / n * width / 2, dx / n * width / 2
    return poly([(x1 + ox, y1 + oy), (x2 + ox, y2 + oy), (x2 - ox, y2 - oy), (x1 - ox, y1 - oy)], c)
def inside(shape, x, y):
    kind, geometry, _ = shape
    if kind == 'rect':
        rx, ry, rw, rh = geometry
        return rx <= x < rx + rw and ry <= y < ry + rh
    crossings = False
    for (x1, y1), (x2, y2) in zip(geometry, geometry[1:] + geometry[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            crossings = not crossings
    return crossings
def raster(shapes, size=48, samples=4):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = []
            for sy in range(samples):
                for sx in range(samples):
                    x, y = px + (sx + 0.5) / samples, py + (sy + 0.5) / samples
                    top = next((s for s in reversed(shapes) if inside(s, x, y)), None)
                    if top: hits.append(hexrgb(top[2]))
            if hits:
                row.append(tuple(round(sum(h[i] for h in hits) / len(hits)) for i in range(3))
                           + (round(255 * len(hits) / samples ** 2),))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels
def svg(name, title, shapes):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">',
           '<title>%s</title>' % title]
    for kind, geometry, c in shapes:
        if kind == 'rect':
            out.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (geometry + (c,)))
        else:
            out.append('<polygon points="%s" fill="%s"/>' % (' '.join('%.2f,%.2f' % p for p in geometry), c))
    open(name, 'w').write('\n'.join(out + ['</svg>', '']))

BARS = ['#ffffff', '#ffff00', '#00ffff', '#00ff00', '#ff00ff', '#ff0000', '#0000ff', '#000000']
def bars(x, y, w, h, colours=BARS):
    return [rect(x + i * w / len(colours), y, w / len(colours), h, c) for i, c in enumerate(colours)]
# The television of the toolbar icon, larger: antennas, cabinet, screen at (6, 13) 28 x 24, knobs, feet.
def television(screen):
    return ([line(24, 10, 15, 2, 1.6, '#000000'), line(24, 10, 33, 2, 1.6, '#000000'),
             rect(1, 9, 46, 32, '#800000'), rect(3, 11, 42, 28, '#808000'), rect(5, 12, 30, 26, '#000000')]
            + screen +
            [rect(37, 16, 5, 3, '#c0c0c0'), rect(37, 23, 5, 3, '#c0c0c0'),
             rect(7, 41, 6, 3, '#000000'), rect(35, 41, 6, 3, '#000000')])
# Tessaly: the bars, and below them the same bars with the colour held over pairs.
tessaly = television(bars(6, 13, 28, 16) + bars(6, 29, 28, 8, ['#ffff80', '#00ff80', '#ff0080', '#000080']))
# Plexwick: the bars as one field shows them, every other band of rows black.
plexwick = television(bars(6, 13, 28, 24) + [rect(6, 15 + 4 * k, 28, 2, '#000000') for k in range(6)])
# Skellion: a monitor on a stand, a landscape on its screen with the rows of one field dark.
sun = [(36 + 4 * math.cos(a * math.pi / 8), 13 + 4 * math.sin(a * math.pi / 8)) for a in range(16)]
skellion = ([rect(2, 4, 44, 33, '#202020'), rect(4, 6, 40, 29, '#3080ff'), poly(sun, '#ffff00'),
             poly([(4, 27), (14, 19), (24, 25), (32, 20), (44, 28), (44, 35), (4, 35)], '#00a000')]
            + [rect(4, 6 + 3 * k, 40, 1.5, '#000000') for k in range(10)] +
            [poly([(20, 37), (28, 37), (31, 43), (17, 43)], '#808080'), rect(11, 43, 26, 3, '#404040')])
# Vorlamp: the line's trace on a graticule between the two limits, the colour's swatch above.
def trace_point(x, offset): return (x, 25 + 10 * math.sin((x - 3) * 4 * math.pi / 42) + offset)
trace = [trace_point(3 + i * 0.5, -1.1) for i in range(85)] + [trace_point(45 - i * 0.5, 1.1) for i in range(85)]
vorlamp = ([rect(1, 1, 46, 46, '#000000'), rect(2, 2, 44, 44, '#ffffff')]
           + [rect(3, y, 42, 0.6, '#c0c0c0') for y in range(16, 40, 4)]
           + [rect(3, 13, 42, 1, '#ff0000'), rect(3, 38, 42, 1, '#ff0000'), poly(trace, '#000000'),
              rect(29, 3, 15, 8, '#000000'), rect(30, 4, 13, 6, '#ffff00')])
# Dromaly: the RGB cube seen from its white corner, each face in its corners' colours, and the
# edges; c is the white corner in the middle.
c, top, ur, lr, bottom, ll, ul = (24, 25), (24, 4), (42, 14.5), (42, 35.5), (24, 46), (6, 35.5), (6, 14.5)
def mid(p, q): return ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
def face(corners, colours):
    centre = mid(corners[0], corners[2])
    return [poly([corners[i], mid(corners[i], corners[(i + 1) % 4]), centre, mid(corners[i], corners[i - 1])], colours[i])
            for i in range(4)]
dromaly = (face([c, ul, top, ur], ['#ffffff', '#00ffff', '#00ff00', '#ffff00'])
           + face([c, ur, lr, bottom], ['#ffffff', '#ffff00', '#ff0000', '#ff00ff'])
           + face([c, bottom, ll, ul], ['#ffffff', '#ff00ff', '#0000ff', '#00ffff'])
           + [line(p[0], p[1], q[0], q[1], 1.2, '#000000')
              for p, q in [(top, ur), (ur, lr), (lr, bottom), (bottom, ll), (ll, ul), (ul, top), (c, ul), (c, ur), (c, bottom)]])
desktop = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'desktop', 'icons')
for name, title, shapes in [('tessaly', 'Tessaly', tessaly), ('plexwick', 'Plexwick', plexwick),
                            ('vorlamp', 'Vorlamp', vorlamp), ('skellion', 'Skellion', skellion),
                            ('dromaly', 'Dromaly', dromaly)]:
    svg(os.path.join(desktop, name + '.svg'), title, shapes)
    png_rgba(os.path.join(desktop, name + '.png'), raster(shapes))
