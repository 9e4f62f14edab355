#!/usr/bin/python3
# Usage: make_drawings.py OUTDIR   (writes the DXF test drawings with ezdxf, a writer independent of the reader under test)
import os
import sys

try:
    import ezdxf
except ImportError:
    sys.exit("make_drawings.py: ezdxf is missing; install Debian's python3-ezdxf (scripts/install-deps.sh)")


def drawing(units=0):
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = units
    return doc, doc.modelspace()


def save(doc, outdir, name):
    doc.saveas(os.path.join(outdir, name))


def main(outdir):
    os.makedirs(outdir, exist_ok=True)

    doc, msp = drawing()
    msp.add_line((0, 0), (3, 0))
    save(doc, outdir, "line.dxf")

    doc, msp = drawing()
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 2), (0, 2)], close=True)
    save(doc, outdir, "lwpolyline.dxf")

    # An open polyline whose first segment is a half circle bulging below the chord.
    doc, msp = drawing()
    msp.add_lwpolyline([(0, 2, 1.0), (4, 2, 0.0), (4, 0, 0.0)], format="xyb")
    save(doc, outdir, "bulge.dxf")

    doc, msp = drawing()
    msp.add_polyline2d([(0, 0), (3, 0), (3, 3)], close=True)
    save(doc, outdir, "polyline.dxf")

    doc, msp = drawing()
    msp.add_circle((2, 2), 2)
    save(doc, outdir, "circle.dxf")

    doc, msp = drawing()
    msp.add_arc((0, 0), 3, 0, 90)
    save(doc, outdir, "arc.dxf")

    doc, msp = drawing()
    msp.add_ellipse((3, 1), major_axis=(3, 0), ratio=0.5)
    save(doc, outdir, "ellipse.dxf")

    doc, msp = drawing()
    msp.add_spline([(0, 0), (2, 2), (4, 0), (6, 2)])
    save(doc, outdir, "spline.dxf")

    # Control points only: a clamped cubic with four control points is one Bezier curve.
    doc, msp = drawing()
    msp.add_open_spline([(0, 0), (2, 4), (4, 0), (6, 4)], degree=3)
    save(doc, outdir, "spline_control.dxf")

    # A unit square block, inserted as it is and twice as large two units to the right.
    doc, msp = drawing()
    square = doc.blocks.new(name="SQUARE", base_point=(0, 0))
    square.add_lwpolyline([(0, 0), (1, 0), (1, 1), (0, 1)], close=True)
    msp.add_blockref("SQUARE", (0, 0))
    msp.add_blockref("SQUARE", (2, 0), dxfattribs={"xscale": 2, "yscale": 2})
    save(doc, outdir, "block.dxf")

    # 200 mm by 100 mm: four by two cells at a 50 mm pitch.
    doc, msp = drawing(units=4)
    msp.add_lwpolyline([(0, 0), (200, 0), (200, 100), (0, 100)], close=True)
    save(doc, outdir, "millimetres.dxf")

    # The same rectangle in other declared units: 20 by 10 cm, 0.2 by 0.1 m, and 8 by 4 inches
    # (203.2 mm by 101.6 mm).
    for name, units, (w, h) in (("centimetres.dxf", 5, (20, 10)), ("metres.dxf", 6, (0.2, 0.1)),
                                ("inches.dxf", 1, (8, 4))):
        doc, msp = drawing(units=units)
        msp.add_lwpolyline([(0, 0), (w, 0), (w, h), (0, h)], close=True)
        save(doc, outdir, name)

    # A small installation in millimetres: a rounded panel, a ring and a wave of strip.
    doc, msp = drawing(units=4)
    r = 100
    msp.add_lwpolyline([(r, 0, 0), (600 - r, 0, 0.4142), (600, r, 0), (600, 300 - r, 0.4142),
                        (600 - r, 300, 0), (r, 300, 0.4142), (0, 300 - r, 0), (0, r, 0.4142)],
                       format="xyb", close=True)
    msp.add_circle((900, 150), 150)
    msp.add_spline([(0, -100), (260, -40), (520, -160), (780, -40), (1050, -100)])
    save(doc, outdir, "installation.dxf")

    # A hall's arched front in millimetres, 60 m wide, its arch rising 9 m: the top of the
    # arch lies midway along a single curve, where a careless box of the curve falls short.
    doc, msp = drawing(units=4)
    msp.add_lwpolyline([(0, 2400, -0.3), (60000, 2400, 0), (60000, 0, 0), (0, 0, 0)],
                       format="xyb", close=True)
    save(doc, outdir, "arch.dxf")

    # Only text: readable, but nothing to place.
    doc, msp = drawing()
    msp.add_text("no outline here", dxfattribs={"insert": (0, 0)})
    save(doc, outdir, "textonly.dxf")

    # The block drawing cut off in its entities: what came before the cut must not be drawn.
    with open(os.path.join(outdir, "block.dxf"), "rb") as f:
        data = f.read()
    cut = data.rfind(b"INSERT")
    with open(os.path.join(outdir, "truncated.dxf"), "wb") as f:
        f.write(data[:cut + 6])

    # The rectangle drawing cut off in its header and mangled: not a drawing any more.
    with open(os.path.join(outdir, "lwpolyline.dxf"), "rb") as f:
        data = f.read()
    with open(os.path.join(outdir, "damaged.dxf"), "wb") as f:
        f.write(b"  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\nnot a number\n 10\n")
        f.write(data[len(data) // 3 : len(data) // 3 + 200])

    # Fills whose outline has its topmost point on a grid row once placed (a placement puts
    # the top of the extents on a grid corner): a turned ellipse, a closed spline through fit
    # points, a circle in a turned block.
    doc, msp = drawing()
    msp.add_ellipse((6, 3), major_axis=(5, 2.2), ratio=0.45)
    save(doc, outdir, "fill_ellipse.dxf")

    doc, msp = drawing()
    spline = msp.add_spline([(0, 2), (3, 5.3), (6.5, 3.1), (9.7, 6.2), (11, 1), (5, -1.3)])
    spline.closed = True
    save(doc, outdir, "fill_spline.dxf")

    doc, msp = drawing()
    ring = doc.blocks.new(name="RING", base_point=(0, 0))
    ring.add_circle((1.3, 0.7), 3.3)
    msp.add_blockref("RING", (4, 4), dxfattribs={"rotation": 20})
    save(doc, outdir, "fill_turned_block.dxf")

    # A circle beside a line of zero length: placed, with the line named as left out.
    doc, msp = drawing()
    msp.add_circle((2, 2), 2)
    msp.add_line((7, 7), (7, 7))
    save(doc, outdir, "partly_placeable.dxf")

    hostile(outdir)


def patched(doc, outdir, name, replacements):
    """Saves the drawing, then swaps sentinel numbers for what ezdxf would not write."""
    path = os.path.join(outdir, name)
    doc.saveas(path)
    with open(path, "r", encoding="utf-8") as f:
        text = f.read()
    for sentinel, value in replacements.items():
        if sentinel not in text:
            sys.exit("make_drawings.py: sentinel %s missing in %s" % (sentinel, name))
        text = text.replace(sentinel, value)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def hostile(outdir):
    """Drawings made to stop a reader or to place nothing; each is refused with a reason."""
    doc, msp = drawing()
    msp.add_arc((0, 0), 3, 12345.678, 90)
    patched(doc, outdir, "hostile_arc_angle.dxf", {"12345.678": "1e300"})

    doc, msp = drawing()
    msp.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.5, start_param=12345.678, end_param=1)
    patched(doc, outdir, "hostile_ellipse_angle.dxf", {"12345.678": "1e300"})

    # A block that inserts itself three times, inserted once.
    doc, msp = drawing()
    block = doc.blocks.new(name="SELF", base_point=(0, 0))
    block.add_circle((0, 0), 1)
    for i in range(3):
        block.add_blockref("SELF", (i * 3, 0), dxfattribs={"xscale": 0.5, "yscale": 0.5})
    msp.add_blockref("SELF", (0, 0))
    save(doc, outdir, "hostile_self_insert.dxf")

    # Two blocks that insert each other.
    doc, msp = drawing()
    a = doc.blocks.new(name="PING", base_point=(0, 0))
    b = doc.blocks.new(name="PONG", base_point=(0, 0))
    a.add_line((0, 0), (1, 0))
    a.add_blockref("PONG", (2, 0))
    b.add_blockref("PING", (0, 2))
    msp.add_blockref("PING", (0, 0))
    save(doc, outdir, "hostile_mutual_insert.dxf")

    doc, msp = drawing()
    dot = doc.blocks.new(name="DOT", base_point=(0, 0))
    dot.add_circle((0, 0), 0.4)
    ref = msp.add_blockref("DOT", (0, 0))
    ref.dxf.column_count = 30000
    ref.dxf.row_count = 30000
    ref.dxf.column_spacing = 1
    ref.dxf.row_spacing = 1
    save(doc, outdir, "hostile_array.dxf")

    doc, msp = drawing()
    msp.add_open_spline([(i, i % 7) for i in range(6001)], degree=3000)
    save(doc, outdir, "hostile_spline_degree.dxf")

    # Blocks nested twenty deep, one line at the bottom.
    doc, msp = drawing()
    for level in range(20):
        block = doc.blocks.new(name="LEVEL%d" % level, base_point=(0, 0))
        if level == 19:
            block.add_line((0, 0), (1, 0))
        else:
            block.add_blockref("LEVEL%d" % (level + 1), (0, 0))
    msp.add_blockref("LEVEL0", (0, 0))
    save(doc, outdir, "hostile_deep_nesting.dxf")

    # Each of twelve levels inserts the next three times: 3^12 lines, no level inserting itself.
    doc, msp = drawing()
    for level in range(12):
        block = doc.blocks.new(name="FAN%d" % level, base_point=(0, 0))
        if level == 11:
            block.add_line((0, 0), (1, 0))
        else:
            for i in range(3):
                block.add_blockref("FAN%d" % (level + 1), (i * 2, 1))
    msp.add_blockref("FAN0", (0, 0))
    save(doc, outdir, "hostile_fan_out.dxf")

    # The same fan fourteen levels deep with nothing at the bottom: beside a line, no outline,
    # but 3^14 copies of blocks to walk through.
    doc, msp = drawing()
    for level in range(15):
        block = doc.blocks.new(name="EMPTY%d" % level, base_point=(0, 0))
        if level < 14:
            for i in range(3):
                block.add_blockref("EMPTY%d" % (level + 1), (i * 2, 1))
    msp.add_blockref("EMPTY0", (0, 0))
    msp.add_line((0, 0), (1, 0))
    save(doc, outdir, "hostile_empty_fan_out.dxf")

    # A polyline declaring a billion and a half vertices.
    doc, msp = drawing()
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 2)])
    path = os.path.join(outdir, "hostile_declared_count.dxf")
    doc.saveas(path)
    with open(path, "r", encoding="utf-8") as f:
        text = f.read()
    text = text.replace("AcDbPolyline\n 90\n3\n", "AcDbPolyline\n 90\n1500000000\n")
    if "1500000000" not in text:
        sys.exit("make_drawings.py: the polyline's vertex count was not found")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    # The same count after a code line with junk behind its digit, which the reader takes as 0,
    # and after an entity name ended by a null byte, where the reader's strings end.
    with open(os.path.join(outdir, "hostile_hidden_count.dxf"), "w", encoding="utf-8") as f:
        f.write(text.replace("  0\nLWPOLYLINE\n", "  0junk\nLWPOLYLINE\n"))
    with open(os.path.join(outdir, "hostile_null_count.dxf"), "w", encoding="utf-8") as f:
        f.write(text.replace("  0\nLWPOLYLINE\n", "  0\nLWPOLYLINE\0junk\n"))

    doc, msp = drawing()
    msp.add_line((0, 0), (12345.678, 3))
    patched(doc, outdir, "hostile_huge_coordinate.dxf", {"12345.678": "1e300"})

    doc, msp = drawing()
    msp.add_line((1, 1), (1, 1))
    save(doc, outdir, "hostile_zero_line.dxf")

    doc, msp = drawing()
    msp.add_circle((1, 1), 0)
    save(doc, outdir, "hostile_zero_circle.dxf")

    doc, msp = drawing()
    msp.add_spline([(2, 2), (2, 2), (2, 2), (2, 2)])
    save(doc, outdir, "hostile_zero_spline.dxf")

    # "nan" where a coordinate belongs: a reader taking it as 0 would draw the line elsewhere.
    doc, msp = drawing()
    msp.add_line((12345.678, 1), (3, 1))
    patched(doc, outdir, "hostile_nan.dxf", {"12345.678": "nan"})


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_drawings.py OUTDIR")
    main(sys.argv[1])
