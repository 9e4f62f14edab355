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

    # A small installation in millimetres: a rounded panel, a ring and a wave of strip.
    doc, msp = drawing(units=4)
    r = 100
    msp.add_lwpolyline([(r, 0, 0), (600 - r, 0, 0.4142), (600, r, 0), (600, 300 - r, 0.4142),
                        (600 - r, 300, 0), (r, 300, 0.4142), (0, 300 - r, 0), (0, r, 0.4142)],
                       format="xyb", close=True)
    msp.add_circle((900, 150), 150)
    msp.add_spline([(0, -100), (260, -40), (520, -160), (780, -40), (1050, -100)])
    save(doc, outdir, "installation.dxf")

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


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_drawings.py OUTDIR")
    main(sys.argv[1])
