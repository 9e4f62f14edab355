.pragma library

// Cell arithmetic for pixel items. Truncation (not parseInt, which reads numbers such as 1e-7
// through their text) turns a coordinate into its cell index.

function adjustCoord(pos, pixelSize) {
    return coordTransMPL(pos, pixelSize) * pixelSize
}

function coordTransMP(mouseP, pixelSize) {
    return { "x": coordTransMPL(mouseP.x, pixelSize), "y": coordTransMPL(mouseP.y, pixelSize) }
}

function coordTransMPL(X, pixelSize) {
    return Math.trunc(X / pixelSize)
}

function coordTransPM(pixelP, pixelSize) {
    return { "x": pixelP.x * pixelSize, "y": pixelP.y * pixelSize }
}

function coordTransPMC(pixelP, pixelSize) {
    var offset = pixelSize / 2 - 1
    return { "x": pixelP.x * pixelSize + offset, "y": pixelP.y * pixelSize + offset }
}

function inPixel(mPos, pixel) {
    return pixel.x <= mPos.x && mPos.x <= pixel.x + pixel.width
            && pixel.y <= mPos.y && mPos.y <= pixel.y + pixel.height
}

function inRect(selectRect, pixel) {
    return selectRect.x <= pixel.x && pixel.x < selectRect.x + selectRect.width
            && selectRect.y <= pixel.y && pixel.y < selectRect.y + selectRect.height
}

function mPosHasSelectedPixel(list, mPos) {
    for (var key in list) {
        var pixel = list[key]
        if (pixel.m_selected && inPixel(mPos, pixel))
            return true
    }
    return false
}

function pixelsAtRect(list, Rect) {
    var count = 0
    for (var key in list) {
        if (inRect(Rect, list[key]))
            ++count
    }
    return count
}

function selectedPixelsMoveDelta(list, delta) {
    for (var key in list) {
        var pixel = list[key]
        if (pixel.m_selected) {
            pixel.x += delta.dx
            pixel.y += delta.dy
        }
    }
}
