#!/usr/bin/python3
"""Checks that the falling items read for every player.

tools/item_readability.py OUT_DIR [--game build/release/iceberry]

Renders the items with the game's own SVG reader (scripts/preview-sprites.sh), draws them at their size in
the default 540x960 window over the game's backdrop (a screenshot of the round taken with the game), and
writes OUT_DIR/item_contact_sheet.png: every item under normal vision and simulated protanopia,
deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, severity 1.0). It prints:
  - the CIEDE2000 colour difference between every pair of coin values under each vision, next to how far
    apart their emblems' shapes are (so a pair too close in colour is still told apart by its mark);
  - the bomb's contrast ratios (WCAG relative luminance) against the backdrop behind the lanes.
Needs python3-pil and python3-numpy, and the game built (for the backdrop screenshot).
"""
import argparse
import itertools
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WINDOW = (540, 960)
PX_PER_UNIT = WINDOW[1] / 32.0  # the round's camera shows 32 world units from top to bottom

# The coin values as the round draws them: picture, tint (multiplied in 8-bit sRGB) and size in world units.
COINS = [
    (25, 'coin_white_25', (255, 255, 255)),
    (50, 'coin_white_50', (61, 238, 47)),
    (100, 'coin_white_100', (253, 107, 32)),
    (200, 'coin_white_200', (227, 25, 254)),
    (500, 'coin_gold', (255, 255, 255)),
]
COIN_SIZE = (1.3, 1.3)
# Every falling item and the floor tile, as (label, picture, tint, size in world units, picture drawn over).
ITEMS = [('bomb', 'bomb', None, (1.6, 1.8), None)] + \
        [(str(v), name, tint, COIN_SIZE, None) for v, name, tint in COINS] + [
            ('rainbow', 'rainbow_coin', None, COIN_SIZE, None),
            ('fish', 'fish', None, (1.8, 1.2), None),
            ('tile', 'tile_ice', None, (5.21, 1.78), None),
            ('tile, dropping', 'tile_ice', None, (5.21, 1.78), 'tile_crack'),
        ]

# Machado et al. 2009, severity 1.0, applied to linear RGB.
VISIONS = [
    ('normal', np.eye(3)),
    ('protanopia', np.array([[0.152286, 1.052583, -0.204868],
                             [0.114503, 0.786281, 0.099216],
                             [-0.003882, -0.048116, 1.051998]])),
    ('deuteranopia', np.array([[0.367322, 0.860646, -0.227968],
                               [0.280085, 0.672501, 0.047413],
                               [-0.011820, 0.042940, 0.968881]])),
    ('tritanopia', np.array([[1.255528, -0.076749, -0.178779],
                             [-0.078411, 0.930809, 0.147602],
                             [0.004733, 0.691367, 0.303900]])),
]

# The bomb as bomb.svg draws it (160 x 180, body centred at 80, 110): the ink outline around a pale rim
# (radius 50 to 66) around the dark body (radius under 50).
BOMB_CENTRE = (80, 110)
BOMB_RIM = (54, 63)
BOMB_BODY = (0, 44)
INK = (0x1c, 0x1d, 0x4f)


def to_linear(srgb):
    c = np.asarray(srgb, dtype=float) / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb8(linear):
    c = np.clip(linear, 0, 1)
    c = np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)
    return np.round(c * 255).astype(np.uint8)


def luminance(linear):
    return linear @ np.array([0.2126, 0.7152, 0.0722])


def contrast(la, lb):
    hi, lo = np.maximum(la, lb), np.minimum(la, lb)
    return (hi + 0.05) / (lo + 0.05)


def lab(linear):
    m = np.array([[0.4124564, 0.3575761, 0.1804375],
                  [0.2126729, 0.7151522, 0.0721750],
                  [0.0193339, 0.1191920, 0.9503041]])
    xyz = linear @ m.T / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > (6 / 29) ** 3, np.cbrt(xyz), xyz / (3 * (6 / 29) ** 2) + 4 / 29)
    return np.array([116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])])


def ciede2000(lab1, lab2):
    L1, a1, b1 = lab1
    L2, a2, b2 = lab2
    c1, c2 = np.hypot(a1, b1), np.hypot(a2, b2)
    cbar = (c1 + c2) / 2
    g = 0.5 * (1 - np.sqrt(cbar ** 7 / (cbar ** 7 + 25.0 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = np.hypot(a1p, b1), np.hypot(a2p, b2)
    h1p = np.degrees(np.arctan2(b1, a1p)) % 360
    h2p = np.degrees(np.arctan2(b2, a2p)) % 360
    dlp, dcp = L2 - L1, c2p - c1p
    dh = h2p - h1p
    if c1p * c2p == 0:
        dh = 0
    elif dh > 180:
        dh -= 360
    elif dh < -180:
        dh += 360
    dhp = 2 * np.sqrt(c1p * c2p) * np.sin(np.radians(dh / 2))
    lbar, cbarp = (L1 + L2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hbar = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hbar = (h1p + h2p) / 2
    else:
        hbar = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * np.cos(np.radians(hbar - 30)) + 0.24 * np.cos(np.radians(2 * hbar))
         + 0.32 * np.cos(np.radians(3 * hbar + 6)) - 0.20 * np.cos(np.radians(4 * hbar - 63)))
    sl = 1 + 0.015 * (lbar - 50) ** 2 / np.sqrt(20 + (lbar - 50) ** 2)
    sc = 1 + 0.045 * cbarp
    sh = 1 + 0.015 * cbarp * t
    rt = (-2 * np.sqrt(cbarp ** 7 / (cbarp ** 7 + 25.0 ** 7))
          * np.sin(np.radians(60 * np.exp(-((hbar - 275) / 25) ** 2))))
    return float(np.sqrt((dlp / sl) ** 2 + (dcp / sc) ** 2 + (dhp / sh) ** 2 + rt * (dcp / sc) * (dhp / sh)))


def simulate(rgba, matrix):
    """rgba: H x W x 4 uint8 image; returns it as seen with that vision."""
    lin = to_linear(rgba[..., :3]) @ matrix.T
    out = rgba.copy()
    out[..., :3] = to_srgb8(lin)
    return out


def load_sprite(png_dir, name, tint, size_units, scale=1.0):
    im = Image.open(os.path.join(png_dir, name + '.png')).convert('RGBA')
    w = max(1, round(size_units[0] * PX_PER_UNIT * scale))
    h = max(1, round(size_units[1] * PX_PER_UNIT * scale))
    im = im.resize((w, h), Image.LANCZOS)
    if tint:
        a = np.array(im).astype(float)
        a[..., :3] *= np.array(tint) / 255.0
        im = Image.fromarray(np.round(a).astype(np.uint8))
    return im


def item_picture(png_dir, item, scale=1.0):
    _, name, tint, size, over = item
    im = load_sprite(png_dir, name, tint, size, scale)
    if over:
        im.alpha_composite(load_sprite(png_dir, over, None, size, scale))
    return im


def render_sprites(png_dir):
    with tempfile.TemporaryDirectory() as t:
        env = dict(os.environ, SPRITE_PNG_DIR=png_dir)
        r = subprocess.run([os.path.join(ROOT, 'scripts', 'preview-sprites.sh'), os.path.join(t, 'sheet.png')],
                           env=env, capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit('scripts/preview-sprites.sh failed:\n' + r.stderr)


def backdrop_screenshot(game, out_png, window):
    """A frame of the round before anything falls: backdrop, floor, penguin and labels."""
    with tempfile.TemporaryDirectory() as t:
        env = dict(os.environ, HOME=t, XDG_DATA_HOME=os.path.join(t, 'd'), SDL_AUDIODRIVER='dummy')
        cmd = [game, '--headless', '--scene', 'board', '--frames', '1', '--fixed-dt', '0.0166667',
               '--seed', '1', '--window', f'{window[0]}x{window[1]}', '--data-dir', t, '--screenshot', out_png]
        r = subprocess.run(cmd, env=env, capture_output=True, text=True)
        if r.returncode != 0 or not os.path.exists(out_png):
            sys.exit(f'{game}: could not take the backdrop screenshot:\n{r.stdout}{r.stderr}')
    return np.array(Image.open(out_png).convert('RGB'))


def lane_backdrop(shot, png_dir):
    """Luminance of the backdrop pixels behind the lanes: the screenshot's pixels above the floor row that
    show the background picture itself (labels, penguin and tiles left out)."""
    h, w = shot.shape[:2]
    bg = np.array(Image.open(os.path.join(png_dir, 'background.png')).convert('RGB').resize((w, h), Image.LANCZOS))
    same = np.abs(shot.astype(int) - bg.astype(int)).max(axis=2) <= 24
    # the floor row: the first row in the lower half where most pixels are not the background
    rows = np.where(same.mean(axis=1) < 0.4)[0]
    floor = next((y for y in rows if y > h // 2), h)
    mask = same.copy()
    mask[floor:] = False
    return luminance(to_linear(shot))[mask], floor


def annulus_median(im, centre, radii, scale):
    a = np.array(im).astype(float)
    ys, xs = np.mgrid[0:a.shape[0], 0:a.shape[1]]
    r = np.hypot(xs - centre[0] * scale, ys - centre[1] * scale)
    sel = (r >= radii[0] * scale) & (r <= radii[1] * scale) & (a[..., 3] > 250)
    return np.median(a[sel][:, :3], axis=0)


def emblem_mask(im):
    """The coin's emblem: the bright pixels of the inner face, as a boolean mask."""
    a = np.array(im).astype(float)
    h, w = a.shape[:2]
    ys, xs = np.mgrid[0:h, 0:w]
    inner = np.hypot(xs - (w - 1) / 2, ys - (h - 1) / 2) < 0.34 * w
    lum = luminance(to_linear(a[..., :3]))
    vals = lum[inner]
    threshold = (np.median(vals) + np.percentile(vals, 95)) / 2
    return inner & (lum > threshold)


def coin_figures(png_dir):
    print('Coin values: CIEDE2000 between mean colours, and emblem shape distance (1 - overlap of the emblems'
          ' at game size; 0 = same shape)')
    pics = {v: item_picture(png_dir, (str(v), name, tint, COIN_SIZE, None)) for v, name, tint in COINS}
    # the emblems' shapes come from the untinted pictures: a tint scales brightness, not the shape
    masks = {v: emblem_mask(item_picture(png_dir, (str(v), name, None, COIN_SIZE, None))) for v, name, _ in COINS}
    shape = {}
    for a, b in itertools.combinations(masks, 2):
        inter = np.logical_and(masks[a], masks[b]).sum()
        union = np.logical_or(masks[a], masks[b]).sum()
        shape[(a, b)] = 1 - inter / union if union else 0.0
    header = 'pair        ' + ''.join(f'{v:>14}' for v, _ in VISIONS) + '   emblems'
    print(header)
    worst = {}
    means = {}
    for vname, m in VISIONS:
        for v, im in pics.items():
            a = np.array(im)
            opaque = a[..., 3] > 230
            means[(vname, v)] = lab(to_linear(a[opaque][:, :3]).mean(axis=0) @ m.T)
    failures = []
    for a, b in itertools.combinations(pics, 2):
        row = f'{a:>4} - {b:<4} '
        for vname, _ in VISIONS:
            d = ciede2000(means[(vname, a)], means[(vname, b)])
            worst[vname] = min(worst.get(vname, 1e9), d)
            row += f'{d:14.1f}'
            if d < 20:
                failures.append((a, b, vname, d))
        row += f'   {shape[(a, b)]:.2f}'
        print(row)
    print('smallest ΔE: ' + ', '.join(f'{k} {v:.1f}' for k, v in worst.items()))
    if failures:
        print('pairs under ΔE 20 (told apart by the emblem, shape distance in brackets):')
        for a, b, vname, d in failures:
            print(f'  {a} and {b} under {vname}: ΔE {d:.1f} [{shape[(a, b)]:.2f}]')
    return failures, shape


def bomb_figures(png_dir, lane_lum, window):
    bomb = Image.open(os.path.join(png_dir, 'bomb.png')).convert('RGBA')
    rim = to_linear(annulus_median(bomb, BOMB_CENTRE, BOMB_RIM, 1.0))
    body = to_linear(annulus_median(bomb, BOMB_CENTRE, BOMB_BODY, 1.0))
    ink = to_linear(INK)
    parts = {'outline': luminance(ink), 'rim': luminance(rim), 'body': luminance(body)}
    print(f'Bomb against the backdrop behind the lanes at {window[0]}x{window[1]} '
          f'({lane_lum.size} pixels, luminance {lane_lum.min():.3f} to {lane_lum.max():.3f}):')
    print('  part luminance: ' + ', '.join(f'{k} {v:.3f}' for k, v in parts.items()))
    for k, v in parts.items():
        c = contrast(v, lane_lum)
        print(f'  {k:8s} contrast: min {c.min():.2f}, 5th percentile {np.percentile(c, 5):.2f}, median {np.median(c):.2f}')
    edge = np.maximum(contrast(parts['outline'], lane_lum), contrast(parts['rim'], lane_lum))
    print(f'  the bomb\'s edge (the better of outline and rim) against every backdrop pixel: min {edge.min():.2f}:1')
    bands = [('darkest sky', lane_lum <= np.percentile(lane_lum, 1)),
             ('median sky', np.abs(lane_lum - np.median(lane_lum)) <= 0.002),
             ('brightest 1% (peaks, moon, stars)', lane_lum >= np.percentile(lane_lum, 99))]
    for label, sel in bands:
        if sel.any():
            l = lane_lum[sel]
            print(f'  vs {label} (luminance {l.min():.3f}-{l.max():.3f}): rim {contrast(parts["rim"], l).min():.2f}, '
                  f'outline {contrast(parts["outline"], l).min():.2f}, body {contrast(parts["body"], l).min():.2f}')
    print(f'  inside the bomb: outline to rim {contrast(parts["outline"], parts["rim"]):.2f}, '
          f'rim to body {contrast(parts["rim"], parts["body"]):.2f}')
    return edge.min()


def contact_sheet(png_dir, shot, floor, out_png):
    """One row per vision; each item at game size over a patch of the night sky and a patch of the far peaks
    (taken from the backdrop picture, so no label or penguin gets in the way), and the sky one enlarged three
    times (pixels kept) so the marks can be inspected."""
    h, w = shot.shape[:2]
    font = ImageFont.load_default()
    bg = Image.open(os.path.join(png_dir, 'background.png')).convert('RGBA').resize((w, h), Image.LANCZOS)
    sky_patch = bg.crop((0, int(h * 0.2), w, h))
    peak_patch = bg.crop((0, max(0, floor - 150), w, floor))
    pics = [item_picture(png_dir, it) for it in ITEMS]
    cell_w = [max(p.width, 60) + 16 for p in pics]
    cell_h = max(p.height for p in pics) + 16
    label_w = 100
    row_h = 20 + cell_h * 2 + cell_h * 3
    sheet = Image.new('RGBA', (label_w + sum(cell_w) * 3 // 2 + 40, 24 + row_h * len(VISIONS)), '#10133a')
    d = ImageDraw.Draw(sheet)
    x = label_w
    for it, cw in zip(ITEMS, cell_w):
        d.text((x + 4, 6), it[0], fill='white', font=font)
        x += cw * 3 // 2
    for r, (vname, m) in enumerate(VISIONS):
        y0 = 24 + r * row_h
        d.text((6, y0 + 10), vname, fill='white', font=font)
        x = label_w
        for p, cw in zip(pics, cell_w):
            cell = Image.new('RGBA', (cw, cell_h * 2))
            cell.alpha_composite(sky_patch.crop((x % 400, 0, x % 400 + cw, cell_h)), (0, 0))
            cell.alpha_composite(peak_patch.crop((x % 400, peak_patch.height - cell_h, x % 400 + cw,
                                                  peak_patch.height)), (0, cell_h))
            for yy in (0, cell_h):
                cell.alpha_composite(p, ((cw - p.width) // 2, yy + (cell_h - p.height) // 2))
            seen = Image.fromarray(simulate(np.array(cell), m))
            sheet.alpha_composite(seen, (x, y0 + 20))
            zoom = seen.crop((0, 0, cw, cell_h)).resize((cw * 3, cell_h * 3), Image.NEAREST)
            zoom = zoom.crop(((zoom.width - cw * 3 // 2) // 2, 0, (zoom.width + cw * 3 // 2) // 2, zoom.height))
            sheet.alpha_composite(zoom, (x, y0 + 20 + cell_h * 2))
            x += cw * 3 // 2
    sheet.save(out_png)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('out_dir')
    ap.add_argument('--game', default=os.path.join(ROOT, 'build', 'release', 'iceberry'))
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f'{args.game}: not found; build the game first (cmake --build --preset release)')
    os.makedirs(args.out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as png_dir:
        render_sprites(png_dir)
        failures, shape = coin_figures(png_dir)
        print()
        worst_edge = None
        for window in (WINDOW, (1080, 1920)):
            shot_png = os.path.join(args.out_dir, f'backdrop_{window[0]}x{window[1]}.png')
            shot = backdrop_screenshot(args.game, shot_png, window)
            lane_lum, floor = lane_backdrop(shot, png_dir)
            e = bomb_figures(png_dir, lane_lum, window)
            worst_edge = e if worst_edge is None else min(worst_edge, e)
            if window == WINDOW:
                sheet_shot, sheet_floor = shot, floor
        sheet = os.path.join(args.out_dir, 'item_contact_sheet.png')
        contact_sheet(png_dir, sheet_shot, sheet_floor, sheet)
        print(f'\ncontact sheet: {sheet}')
    same_shape = [(a, b, v) for a, b, v, _ in failures if shape[(a, b)] < 0.3]
    if same_shape or worst_edge < 3:
        print('NOT READABLE: ' + ('coins alike in colour and emblem: ' + str(same_shape) if same_shape else '')
              + (f' bomb edge contrast {worst_edge:.2f} < 3' if worst_edge < 3 else ''))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
