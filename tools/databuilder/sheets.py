"""SVG rendering, sprite-sheet packing, the plist writer, PNG encoding and the sheet montage."""

import io
import math
import subprocess
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw, ImageFont

PADDING = 2
MAX_SIZE = 2048


class RenderError(Exception):
    pass


def render_svg(svg):
    result = subprocess.run(["rsvg-convert", "--format=png"], input=svg.encode("utf-8"), capture_output=True)
    if result.returncode != 0:
        raise RenderError(result.stderr.decode(errors="replace").strip())
    image = Image.open(io.BytesIO(result.stdout))
    image.load()
    return image.convert("RGBA")


def render_all(svgs, jobs):
    """{key: svg text} -> {key: RGBA image}; a failing SVG names its key."""
    keys = sorted(svgs)

    def one(key):
        try:
            return render_svg(svgs[key])
        except RenderError as error:
            raise RenderError(f"{key}: {error}")

    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        return dict(zip(keys, pool.map(one, keys)))


def encode_png(image):
    """PNG bytes with fixed encoder settings and no metadata, so equal images give equal bytes."""
    out = io.BytesIO()
    image.save(out, format="PNG", compress_level=9, optimize=False)
    return out.getvalue()


def shelf_pack(sizes, width):
    """Places {name: (w, h)} on shelves, tallest first; returns ({name: (x, y)}, used height)."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    placed = {}
    x = y = shelf = 0
    for name in order:
        w, h = sizes[name]
        if x + w > width:
            x, y, shelf = 0, y + shelf + PADDING, 0
        placed[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    return placed, y + shelf


def pack_sheet(sheet, images):
    """Packs {frame name: image} into one texture; returns (plist bytes, png bytes, {name: (x, y, w, h)})."""
    sizes = {name: image.size for name, image in images.items()}
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes.values())
    width = 64
    while width < MAX_SIZE and (width * width < area or width < max(w for w, _ in sizes.values())):
        width *= 2
    placed, height = shelf_pack(sizes, width)
    while height > MAX_SIZE and width < MAX_SIZE:
        width *= 2
        placed, height = shelf_pack(sizes, width)
    if height > MAX_SIZE:
        raise RenderError(f"sheet {sheet}: its frames do not fit into {MAX_SIZE} x {MAX_SIZE}")
    height = (height + 3) // 4 * 4
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for name in sorted(images):
        x, y = placed[name]
        texture.paste(images[name], (x, y))
        rects[name] = (x, y) + sizes[name]
    texture_name = sheet.rsplit("/", 1)[-1] + ".png"
    return plist_text(rects, texture_name, (width, height)).encode("utf-8"), encode_png(texture), rects


def plist_text(rects, texture_name, size):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "  <key>frames</key>",
        "  <dict>",
    ]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines += [
            f"    <key>{name}</key>",
            "    <dict>",
            f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
            "      <key>offset</key><string>{0,0}</string>",
            "      <key>rotated</key><false/>",
            f"      <key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>",
            f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
            "    </dict>",
        ]
    lines += [
        "  </dict>",
        "  <key>metadata</key>",
        "  <dict>",
        "    <key>format</key><integer>2</integer>",
        f"    <key>realTextureFileName</key><string>{texture_name}</string>",
        f"    <key>size</key><string>{{{size[0]},{size[1]}}}</string>",
        f"    <key>textureFileName</key><string>{texture_name}</string>",
        "  </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(lines)


def frame_image(built, sheet, name):
    placed, png = built[sheet]
    x, y, w, h = placed[name]
    return Image.open(io.BytesIO(png)).convert("RGBA").crop((x, y, x + w, y + h))


def battle_preview(built, images, background):
    """A made-up battle moment: map, clouds, the player with wings, enemies, a boss and bullets, the HUD icons."""
    scene = Image.new("RGBA", (480, 800), (0, 0, 0, 255))
    for layer in ("bg", "fog", "clouds"):
        picture = images[f"{background}/{layer}.png"]
        scene.alpha_composite(picture.crop((60, 0, 540, 800)))

    def put(sheet, name, x, y):
        picture = frame_image(built, sheet, name)
        scene.alpha_composite(picture, (int(x - picture.width / 2), int(y - picture.height / 2)))

    put("boss", "boss_b01.png", 240, 150)
    for k, x in enumerate((80, 160, 320, 400)):
        put("diji02", f"diji02_e0{k + 1}.png", x, 330 + 30 * (k % 2))
    put("diji02", "diji02_e11.png", 110, 470)
    for k in range(12):
        angle = k * math.pi / 6
        put("sucai", "sucai_b09.png", 240 + 90 * math.cos(angle), 250 + 60 * math.sin(angle))
    for k in range(5):
        put("sucai", "sucai_b14.png", 330 + 14 * k, 420 + 26 * k)
    for k in range(6):
        put("sucai", "sucai_b01.png", 228, 560 - 60 * k)
        put("sucai", "sucai_b01.png", 252, 560 - 60 * k)
    put("player", "player_p1_n0.png", 240, 660)
    put("player", "player_wing1.png", 180, 690)
    put("player", "player_wing2.png", 300, 690)
    put("sucai", "sucai_huoli02.png", 380, 600)
    put("sucai", "sucai_jinbi06.png", 120, 620)
    put("sucai", "sucai_jinbi07.png", 140, 640)
    put("ui/play", "play_022-2.png", 30, 30)
    put("ui/ranking", "ranking_20.png", 40, 760)
    put("ui/ranking", "ranking_19.png", 440, 760)
    return scene


def write_montage(path, built, preview=None, images=None):
    """Every sheet, then every single image, on a checkered backdrop with its name above it, in rows, after the
    preview when given."""
    tiles = [preview] if preview is not None else []
    font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    try:
        font = ImageFont.truetype(font_path, 16)
    except OSError:
        font = ImageFont.load_default()
    pictures = [(f"{sheet} ({len(built[sheet][0])})", Image.open(io.BytesIO(built[sheet][1])).convert("RGBA"), 512)
                for sheet in sorted(built)]
    pictures += [(name.rsplit("/", 2)[-2] + "/" + name.rsplit("/", 1)[-1], image, 200)
                 for name, image in sorted((images or {}).items())]
    for title, texture, largest in pictures:
        scale = min(1.0, largest / max(texture.size))
        if scale < 1.0:
            texture = texture.resize((max(1, int(texture.width * scale)), max(1, int(texture.height * scale))))
        tile = Image.new("RGBA", (texture.width + 8, texture.height + 28), (40, 44, 52, 255))
        board = ImageDraw.Draw(tile)
        for y in range(24, tile.height, 16):
            for x in range(0, tile.width, 16):
                if (x // 16 + y // 16) % 2:
                    board.rectangle([x, y, x + 15, y + 15], fill=(58, 62, 72, 255))
        tile.alpha_composite(texture, (4, 24))
        board.text((4, 2), title, fill=(255, 230, 120, 255), font=font)
        tiles.append(tile)
    row_width = 2200
    rows, row, x = [], [], 0
    for tile in tiles:
        if row and x + tile.width > row_width:
            rows.append(row)
            row, x = [], 0
        row.append(tile)
        x += tile.width + 6
    if row:
        rows.append(row)
    width = max(sum(t.width + 6 for t in r) for r in rows)
    height = sum(max(t.height for t in r) + 6 for r in rows)
    montage = Image.new("RGBA", (width, height), (20, 22, 28, 255))
    y = 0
    for r in rows:
        x = 0
        for tile in r:
            montage.paste(tile, (x, y))
            x += tile.width + 6
        y += max(t.height for t in r) + 6
    montage.save(path, format="PNG")
