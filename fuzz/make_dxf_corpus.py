#!/usr/bin/python3
# Usage: make_dxf_corpus.py FOLDER
# Writes the DXF fuzz target's seed corpus afresh with ezdxf, a writer independent of the
# reader under test: the import tests' drawings (tests/drawings/make_drawings.py), sound
# drawings of every entity kind the reader places or passes over, and drawings made to stop
# it. Each drawing also goes in compact, with only the version, the units, the blocks and the
# entities: full ezdxf files are 15 kB of tables the reader skips, too long for the mutations
# to reach the entities often.
import importlib.util
import os
import shutil
import sys

try:
    import ezdxf
except ImportError:
    sys.exit("make_dxf_corpus.py: ezdxf is missing; install Debian's python3-ezdxf (scripts/install-deps.sh)")

HERE = os.path.dirname(os.path.abspath(__file__))
SENTINEL = "12345.678"


def load_test_drawings():
    path = os.path.join(HERE, "..", "tests", "drawings", "make_drawings.py")
    spec = importlib.util.spec_from_file_location("make_drawings", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def drawing(units=0):
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = units
    return doc, doc.modelspace()


def save(doc, folder, name, replacements=None):
    """Saves the drawing; replacements swap sentinel texts for what ezdxf would not write."""
    path = os.path.join(folder, name)
    doc.saveas(path)
    if not replacements:
        return
    with open(path, "r", encoding="utf-8") as f:
        text = f.read()
    for sentinel, value in replacements.items():
        if sentinel not in text:
            sys.exit("make_dxf_corpus.py: %r missing in %s" % (sentinel, name))
        text = text.replace(sentinel, value)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def sound(folder):
    """Drawings the reader places, one or a few entity kinds each."""
    doc, msp = drawing()
    msp.add_arc((1, 1), 2, 350, 10)  # through the zero angle
    msp.add_arc((5, 1), 1.5, -90, 45)
    msp.add_arc((9, 1), 1, 0, 359.999)
    save(doc, folder, "arcs.dxf")

    doc, msp = drawing()
    msp.add_ellipse((0, 0), major_axis=(2, 1), ratio=0.3, start_param=0.5, end_param=4)
    msp.add_ellipse((6, 0), major_axis=(0, -3), ratio=1.0)
    msp.add_ellipse((12, 0), major_axis=(1, 0), ratio=0.001, start_param=5, end_param=1)
    save(doc, folder, "ellipses.dxf")

    doc, msp = drawing()
    msp.add_lwpolyline([(0, 0, 0.5), (3, 0, -1), (3, 3, 0), (0, 3, 2.5)], format="xyb", close=True)
    msp.add_lwpolyline([(5, 0), (6, 1), (7, 0), (8, 1)])
    save(doc, folder, "lwpolylines.dxf")

    doc, msp = drawing()
    msp.add_polyline2d([(0, 0, 0, 0, 0.4), (3, 0, 0, 0, 0), (3, 3, 0, 0, -0.4)],
                       format="xyseb", close=True)
    msp.add_polyline3d([(5, 0, 0), (6, 1, 2), (7, 0, 4)])
    save(doc, folder, "polylines.dxf")

    # Surfaces, which hold no outline: passed over beside a line.
    doc, msp = drawing()
    mesh = msp.add_polymesh((3, 3))
    for m in range(3):
        for n in range(3):
            mesh.set_mesh_vertex((m, n), (m, n, (m * n) % 2))
    face = msp.add_polyface()
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    msp.add_line((0, 5), (4, 5))
    save(doc, folder, "meshes.dxf")

    doc, msp = drawing()
    msp.add_rational_spline([(0, 0), (2, 3), (4, -1), (6, 2), (8, 0)], [1, 0.5, 3, 1, 1], degree=3)
    closed = msp.add_open_spline([(10, 0), (12, 2), (14, 0), (12, -2), (10, 0)], degree=2)
    closed.closed = True
    msp.add_spline([(0, 5), (3, 7), (6, 5)], degree=2).closed = True
    fit = msp.add_spline([(0, 10), (2, 12), (5, 9), (8, 11)])
    fit.dxf.start_tangent = (1, 1, 0)
    fit.dxf.end_tangent = (1, -1, 0)
    msp.add_open_spline([(0, 15), (3, 18)], degree=1)
    save(doc, folder, "splines.dxf")

    # Blocks with base points, inserted turned, scaled, mirrored and as arrays, nested three deep.
    doc, msp = drawing(units=6)
    leaf = doc.blocks.new(name="LEAF", base_point=(1, 1))
    leaf.add_circle((1, 1), 0.5)
    leaf.add_line((0, 0), (2, 2))
    leaf.add_spline([(0, 0), (1, 2), (2, 0)])
    branch = doc.blocks.new(name="BRANCH", base_point=(0, 0))
    branch.add_blockref("LEAF", (0, 0), dxfattribs={"rotation": 30})
    branch.add_blockref("LEAF", (4, 0), dxfattribs={"xscale": -1, "yscale": 2})
    branch.add_lwpolyline([(0, 0), (4, 0)])
    tree = doc.blocks.new(name="TREE", base_point=(-2, 0))
    ref = tree.add_blockref("BRANCH", (0, 0), dxfattribs={"rotation": 90})
    ref.dxf.column_count = 3
    ref.dxf.row_count = 2
    ref.dxf.column_spacing = 6
    ref.dxf.row_spacing = -5
    tree.add_arc((0, 0), 8, 0, 180)
    msp.add_blockref("TREE", (100, 100), dxfattribs={"xscale": 0.5, "yscale": 0.5, "rotation": -45})
    msp.add_blockref("TREE", (200, 100))
    msp.add_blockref("LEAF", (0, 0))
    save(doc, folder, "nested_blocks.dxf")

    # A block inserted before its definition's place in the file would suggest, and one
    # inserted that is never defined.
    doc, msp = drawing()
    dot = doc.blocks.new(name="DOT", base_point=(0, 0))
    dot.add_circle((0, 0), 1)
    msp.add_blockref("DOT", (0, 0))
    msp.add_blockref("DOT", (3, 0))
    save(doc, folder, "undefined_block.dxf", {'DOT\n 10\n3.0': 'NOWHERE\n 10\n3.0'})

    # Every kind at once, in metres, with text the reader passes over.
    doc, msp = drawing(units=6)
    msp.add_line((0, 0), (10, 0))
    msp.add_arc((5, 5), 2, 30, 300)
    msp.add_circle((15, 5), 3)
    msp.add_ellipse((25, 5), major_axis=(4, 1), ratio=0.4)
    msp.add_lwpolyline([(30, 0), (34, 0), (34, 4)], close=True)
    msp.add_polyline2d([(40, 0), (44, 4), (48, 0)])
    msp.add_spline([(50, 0), (52, 3), (54, 1), (56, 4)])
    msp.add_text("facade", dxfattribs={"insert": (0, 10)})
    frame = doc.blocks.new(name="FRAME", base_point=(0, 0))
    frame.add_lwpolyline([(0, 0), (2, 0), (2, 1), (0, 1)], close=True)
    ref = msp.add_blockref("FRAME", (0, 20))
    ref.dxf.column_count = 4
    ref.dxf.row_count = 3
    ref.dxf.column_spacing = 3
    ref.dxf.row_spacing = 2
    save(doc, folder, "everything.dxf")

    # Entities the reader passes over but libdxflib parses, some by counts of their own:
    # hatches, leaders, texts, dimensions, points, solids, faces, rays and lines without end.
    doc, msp = drawing()
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4), (0, 4)], is_closed=True)
    edges = hatch.paths.add_edge_path()
    edges.add_line((5, 0), (8, 0))
    edges.add_arc((8, 2), 2, -90, 90)
    edges.add_line((8, 4), (5, 0))
    msp.add_leader([(0, 0), (2, 2), (4, 2)])
    msp.add_mtext("two\\Plines", dxfattribs={"insert": (0, 6)})
    msp.add_text("text", dxfattribs={"insert": (0, 8)})
    msp.add_linear_dim(base=(0, -2), p1=(0, 0), p2=(4, 0)).render()
    msp.add_point((1, 1))
    msp.add_solid([(0, 10), (2, 10), (0, 12), (2, 12)])
    msp.add_3dface([(0, 14, 0), (2, 14, 0), (2, 16, 1), (0, 16, 1)])
    msp.add_ray((0, 20), (1, 1))
    msp.add_xline((0, 22), (1, 0))
    msp.add_line((0, 30), (5, 30))
    save(doc, folder, "passed_over.dxf")

    # Decimal commas, as some writers put them.
    doc, msp = drawing()
    msp.add_line((1.5, 0), (12345.678, 2))
    save(doc, folder, "decimal_comma.dxf", {"1.5": "1,5", SENTINEL: "4,25"})


def hostile(folder):
    """Drawings past the reader's limits or with values no drawing holds."""
    doc, msp = drawing()
    dot = doc.blocks.new(name="DOT", base_point=(0, 0))
    dot.add_circle((0, 0), 1)
    msp.add_blockref("DOT", (0, 0), dxfattribs={"rotation": 12345.678})
    save(doc, folder, "hostile_insert_angle.dxf", {SENTINEL: "1e300"})

    doc, msp = drawing()
    dot = doc.blocks.new(name="DOT", base_point=(0, 0))
    dot.add_circle((0, 0), 1)
    msp.add_blockref("DOT", (0, 0), dxfattribs={"xscale": 12345.678, "yscale": 1e11})
    save(doc, folder, "hostile_insert_scale.dxf", {SENTINEL: "1e300"})

    doc, msp = drawing()
    dot = doc.blocks.new(name="DOT", base_point=(0, 0))
    dot.add_line((0, 0), (1, 0))
    ref = msp.add_blockref("DOT", (0, 0))
    ref.dxf.column_count = 100
    ref.dxf.row_count = 100
    ref.dxf.column_spacing = 12345.678
    ref.dxf.row_spacing = 1
    save(doc, folder, "hostile_array_spacing.dxf", {SENTINEL: "nan"})

    # Columns times rows just past the limit, and a negative count.
    doc, msp = drawing()
    dot = doc.blocks.new(name="DOT", base_point=(0, 0))
    dot.add_line((0, 0), (1, 0))
    ref = msp.add_blockref("DOT", (0, 0))
    ref.dxf.column_count = 101
    ref.dxf.row_count = 100
    ref.dxf.column_spacing = 2
    ref.dxf.row_spacing = 2
    ref = msp.add_blockref("DOT", (0, 0))
    ref.dxf.column_count = 3
    ref.dxf.row_count = 2
    save(doc, folder, "hostile_array_limit.dxf", {" 70\n3\n": " 70\n-3\n"})

    # Arrays of arrays: each level within its own limit, together past the outline limit.
    doc, msp = drawing()
    for level in range(3):
        block = doc.blocks.new(name="GRID%d" % level, base_point=(0, 0))
        if level == 2:
            block.add_line((0, 0), (1, 0))
        else:
            ref = block.add_blockref("GRID%d" % (level + 1), (0, 0))
            ref.dxf.column_count = 60
            ref.dxf.row_count = 60
            ref.dxf.column_spacing = 2
            ref.dxf.row_spacing = 2
    msp.add_blockref("GRID0", (0, 0))
    save(doc, folder, "hostile_array_of_arrays.dxf")

    # Nested exactly as deep as the limit allows, and one deeper.
    for depth, name in ((16, "nesting_at_limit.dxf"), (17, "hostile_nesting_past_limit.dxf")):
        doc, msp = drawing()
        for level in range(depth):
            block = doc.blocks.new(name="L%d" % level, base_point=(0, 0))
            if level == depth - 1:
                block.add_line((0, 0), (1, 0))
            else:
                block.add_blockref("L%d" % (level + 1), (1, 0), dxfattribs={"rotation": 10})
        msp.add_blockref("L0", (0, 0))
        save(doc, folder, name)

    # Blocks that add no outline, copied as often as the limit allows, beside a line.
    doc, msp = drawing()
    for level in range(12):
        block = doc.blocks.new(name="HOLLOW%d" % level, base_point=(0, 0))
        if level < 11:
            for i in range(3):
                block.add_blockref("HOLLOW%d" % (level + 1), (i * 2, 1))
    ref = msp.add_blockref("HOLLOW0", (0, 0))
    ref.dxf.column_count = 2
    msp.add_line((0, 0), (1, 0))
    save(doc, folder, "hollow_copies_at_limit.dxf")

    # A block inserting itself as an array, inside a block inserted as an array.
    doc, msp = drawing()
    loop = doc.blocks.new(name="LOOP", base_point=(0, 0))
    loop.add_circle((0, 0), 1)
    ref = loop.add_blockref("LOOP", (0, 0))
    ref.dxf.column_count = 50
    ref.dxf.row_count = 50
    outer = doc.blocks.new(name="OUTER", base_point=(0, 0))
    outer.add_line((0, 0), (1, 1))
    ref = outer.add_blockref("LOOP", (0, 0))
    ref.dxf.column_count = 50
    ref.dxf.row_count = 50
    msp.add_blockref("OUTER", (0, 0))
    save(doc, folder, "hostile_self_insert_array.dxf")

    # Degree just past the limit with few points (written as 3, then raised), degree 0.
    doc, msp = drawing()
    msp.add_open_spline([(0, 0), (1, 2), (2, 0), (3, 2)], degree=3)
    save(doc, folder, "hostile_spline_degree16.dxf", {"AcDbSpline\n 70\n0\n 71\n3\n": "AcDbSpline\n 70\n0\n 71\n16\n"})
    doc, msp = drawing()
    msp.add_open_spline([(0, 0), (1, 2), (2, 0), (3, 2)], degree=3)
    save(doc, folder, "hostile_spline_degree0.dxf", {"AcDbSpline\n 70\n0\n 71\n3\n": "AcDbSpline\n 70\n0\n 71\n0\n"})

    # Knots out of order and weights of zero and below.
    doc, msp = drawing()
    spline = msp.add_open_spline([(0, 0), (1, 2), (2, 0), (3, 2), (4, 0)], degree=3)
    spline.knots = [0, 0, 5, 0, 1, -3, 1, 1, 1]
    spline.weights = [1, 0, -2, 1e-300, 1]
    save(doc, folder, "hostile_spline_knots.dxf")

    # Far more points than the limit, few bytes each.
    doc, msp = drawing()
    msp.add_spline([(i % 3, i % 5) for i in range(10050)])
    save(doc, folder, "hostile_spline_points.dxf")

    doc, msp = drawing()
    msp.add_open_spline([(0, 0), (12345.678, 2), (2, 0), (3, 2)], degree=3)
    save(doc, folder, "hostile_spline_nan.dxf", {SENTINEL: "nan"})

    doc, msp = drawing()
    msp.add_circle((0, 0), 12345.678)
    msp.add_circle((5, 5), -2)
    save(doc, folder, "hostile_circle_radius.dxf", {SENTINEL: "1e300"})

    doc, msp = drawing()
    msp.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.12345678)
    msp.add_ellipse((5, 0), major_axis=(3, 0), ratio=0.87654321)
    msp.add_ellipse((10, 0), major_axis=(3.14159, 0), ratio=0.5)
    save(doc, folder, "hostile_ellipse_ratio.dxf",
         {"0.12345678": "1e300", "0.87654321": "0", "3.14159": "0.0"})

    doc, msp = drawing()
    msp.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.5, start_param=12345.678, end_param=1)
    save(doc, folder, "hostile_ellipse_nan.dxf", {SENTINEL: "nan"})

    doc, msp = drawing()
    msp.add_arc((0, 0), 3, 12345.678, 90)
    save(doc, folder, "hostile_arc_inf.dxf", {SENTINEL: "inf"})

    doc, msp = drawing()
    msp.add_lwpolyline([(0, 0, 12345.678), (3, 0, 0), (3, 3, 0)], format="xyb")
    save(doc, folder, "hostile_bulge.dxf", {SENTINEL: "1e300"})

    doc, msp = drawing()
    msp.add_polyline2d([(0, 0), (12345.678, 0), (3, 3)])
    save(doc, folder, "hostile_vertex_nan.dxf", {SENTINEL: "nan"})

    doc, msp = drawing()
    msp.add_lwpolyline([(0, 0), (1e12, 0), (1e12, -1e12)])
    msp.add_line((-1e12, 0), (12345.678, 1))
    save(doc, folder, "hostile_coordinate_limit.dxf", {SENTINEL: "1.0000001e12"})

    # Figures of no extent, each of its own kind.
    doc, msp = drawing()
    msp.add_arc((1, 1), 0, 0, 90)
    msp.add_ellipse((1, 1), major_axis=(3.14159, 0), ratio=1)
    msp.add_lwpolyline([(2, 2), (2, 2), (2, 2)])
    msp.add_lwpolyline([(2, 2)])
    msp.add_polyline2d([(3, 3), (3, 3)])
    msp.add_open_spline([(4, 4), (4, 4), (4, 4), (4, 4)], degree=3)
    save(doc, folder, "hostile_zero_extent.dxf", {"3.14159": "0.0"})

    # A block of zero-length lines only, inserted as an array.
    doc, msp = drawing()
    dot = doc.blocks.new(name="POINT", base_point=(0, 0))
    dot.add_line((1, 1), (1, 1))
    ref = msp.add_blockref("POINT", (0, 0))
    ref.dxf.column_count = 20
    ref.dxf.row_count = 20
    save(doc, folder, "hostile_zero_block.dxf")


def compact(path, out):
    """The drawing with only $ACADVER and $INSUNITS of its header, its blocks and entities."""
    with open(path, "r", encoding="utf-8", errors="surrogateescape") as f:
        lines = f.read().split("\n")
    pairs = [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    kept, section, keep_variable = [], None, False
    i = 0
    while i < len(pairs):
        code, value = pairs[i][0].strip(), pairs[i][1].strip()
        if code == "0" and value == "SECTION" and i + 1 < len(pairs):
            section = pairs[i + 1][1].strip()
            if section in ("HEADER", "BLOCKS", "ENTITIES"):
                kept += [pairs[i], pairs[i + 1]]
            i += 2
            continue
        if code == "0" and value == "ENDSEC":
            if section in ("HEADER", "BLOCKS", "ENTITIES"):
                kept.append(pairs[i])
            section = None
        elif code == "0" and value == "EOF":
            kept.append(pairs[i])
        elif section == "HEADER":
            if code == "9":
                keep_variable = value in ("$ACADVER", "$INSUNITS")
            if keep_variable:
                kept.append(pairs[i])
        elif section in ("BLOCKS", "ENTITIES"):
            kept.append(pairs[i])
        i += 1
    with open(out, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write("".join(c + "\n" + v + "\n" for c, v in kept))


def main(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    load_test_drawings().main(folder)
    sound(folder)
    hostile(folder)
    # The long splines are compact enough already.
    for name in sorted(os.listdir(folder)):
        if name.endswith(".dxf") and os.path.getsize(os.path.join(folder, name)) < 65536:
            compact(os.path.join(folder, name), os.path.join(folder, "compact_" + name))
    # Cut short in the middle of an entity and without the end marker.
    with open(os.path.join(folder, "compact_everything.dxf"), "rb") as f:
        data = f.read()
    with open(os.path.join(folder, "cut_everything.dxf"), "wb") as f:
        f.write(data[: data.find(b"AcDbEllipse") + 30])
    with open(os.path.join(folder, "no_eof_everything.dxf"), "wb") as f:
        f.write(data[: data.rfind(b"EOF")])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_dxf_corpus.py FOLDER")
    main(sys.argv[1])
