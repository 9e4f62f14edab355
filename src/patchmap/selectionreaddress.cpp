/*
 * Turns the selected pixels into one undoable change of their addresses or wiring. Both commands
 * gather the selection anew, check it, and let a ReaddressPlan work out the new groups from the
 * patch data. Only an accepted plan reaches apply(), which clears pending edits, replaces the
 * groups on the live map and records the step. Up to that point nothing on the maps has changed,
 * so a refusal needs no clean-up. Between calls only the last message is kept.
 */
#include "patchmap/selectionreaddress.h"

#include "core/patchlimits.h"
#include "core/pixeltype.h"
#include "core/universenumbering.h"
#include "edit/command.h"
#include "edit/pixelmanagedispatch.h"
#include "patchmap/patchmap.h"
#include "patchmap/patchmapcollection.h"
#include "patchmap/patchsteps.h"
#include "pixel/pixel.h"
#include "pixel/pixelbundle.h"
#include "pixel/pixeljournal.h"
#include "pixel/readdressplan.h"

namespace {

// The pixel pointer is borrowed from a live bundle and is valid only until the groups are
// replaced, so a Selection is used within one call and not stored.
struct Selection
{
    QVector<int> layers; // z indexes holding selected pixels
    QVector<ReaddressPlan::Member> members; // on the first of them
    const Pixel *first = nullptr; // the first selected pixel in wiring order
};

Selection selectionOf(const PatchMapCollection &collection)
{
    Selection selection;
    for (PatchMap *map : collection.patchMaps()) {
        bool any = false;
        const QMap<int, UniversePixels> &groups = map->pixelBundle()->groups();
        // The map hands out its universes in ascending order and the inner loop counts up the
        // places in each group, so members are collected by universe first and by place second.
        for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
            for (int i = 0; i < g->pixels.size(); ++i) {
                const Pixel *pixel = g->pixels.at(i);
                if (!pixel->selected())
                    continue;
                if (selection.layers.isEmpty() || any) {
                    selection.members.append({g.key(), i});
                    if (!selection.first)
                        selection.first = pixel;
                }
                any = true;
            }
        }
        if (any)
            selection.layers.append(map->zIndex());
    }
    return selection;
}

} // namespace

SelectionReaddress::SelectionReaddress(PatchMapCollection *collection, QObject *parent)
    : QObject(parent), m_collection(collection)
{ }

// With nothing selected the result still has all its keys: z is -1, the pixel type is the default
// one, and universe and channel are those of a stored 0.
QVariantMap SelectionReaddress::selectionInfo() const
{
    const Selection selection = selectionOf(*m_collection);
    QVariantMap info;
    info.insert(QStringLiteral("pixels"), selection.members.size());
    info.insert(QStringLiteral("layers"), selection.layers.size());
    info.insert(QStringLiteral("z"), selection.layers.value(0, -1));
    PixelType type;
    int universe = 0;
    int channel = 0;
    if (selection.first) {
        const UniversePixels *group = selection.first->group();
        universe = selection.first->address().universe;
        channel = selection.first->address().channel;
        // A pixel without a group leaves the default type in place.
        if (group) {
            type.channelsPerPixel = group->channelsPerPixel;
            type.colourOrder = group->colourOrder;
            type.whiteFirst = group->whiteFirst;
        }
    }
    // Negative address values are raised to 0 before the universe is converted to the user's
    // counting.
    info.insert(QStringLiteral("universe"), UniverseNumbering::shown(std::max(0, universe)));
    info.insert(QStringLiteral("channel"), std::max(0, channel));
    // The long text for one channel is replaced by "1", the name under which readdress() takes
    // this type, so the value can be passed back unchanged.
    info.insert(QStringLiteral("pixelType"),
                type.text() == QLatin1String("single colour") ? QStringLiteral("1") : type.text());
    info.insert(QStringLiteral("channelsPerPixel"), type.channelsPerPixel);
    return info;
}

// The checks run in a fixed order and the first that fails gives the message: layers, pixel type,
// order, empty selection, then the plan's own refusal. A wrong type is therefore reported even
// when nothing is selected.
bool SelectionReaddress::readdress(int universe, int channel, const QString &pixelType,
                                   const QString &order)
{
    const Selection selection = selectionOf(*m_collection);
    const QString failed = tr("Not re-addressed: %1");
    if (selection.layers.size() > 1) {
        report(failed.arg(
                tr("the selection lies on more than one layer (%1); re-address one layer at a "
                   "time.")
                        .arg(selection.layers.size())));
        return false;
    }
    ReaddressPlan::Request request;
    // The -1 of an empty selection does not reach the plan, since the check for an empty selection
    // returns first.
    request.z = selection.layers.value(0, -1);
    request.selection = selection.members;
    // The user's universe number is converted to the stored one here; the channel is passed on as
    // given.
    request.universe = UniverseNumbering::stored(universe);
    request.channel = channel;
    if (!PixelType::parse(pixelType, &request.type)) {
        report(failed.arg(tr("%1 is no pixel type.").arg(pixelType)));
        return false;
    }
    if (!Command::readdressOrder(order, &request.order, &request.direction)) {
        report(failed.arg(tr("%1 is no order.").arg(order)));
        return false;
    }
    if (request.selection.isEmpty()) {
        report(failed.arg(tr("select the pixels to re-address first.")));
        return false;
    }
    // The plan is computed from the patch data and may still refuse; the live pixels are untouched
    // until apply().
    const ReaddressPlan plan = ReaddressPlan::readdress(m_collection->patchData(), request);
    if (!plan.isOk()) {
        report(failed.arg(plan.refusal()));
        return false;
    }
    // A single pixel has one address, so it gets a text without a range.
    const QString done = plan.pixelCount() == 1
            ? tr("Re-addressed 1 pixel to %1 C%2.")
                      .arg(UniverseNumbering::text(plan.firstUniverse()))
                      .arg(plan.firstChannel())
            : tr("Re-addressed %1 pixels: %2 C%3 to %4 C%5.")
                      .arg(plan.pixelCount())
                      .arg(UniverseNumbering::text(plan.firstUniverse()))
                      .arg(plan.firstChannel())
                      .arg(UniverseNumbering::text(plan.lastUniverse()))
                      .arg(plan.lastChannel());
    return apply(plan, tr("Re-address Pixels"), done);
}

bool SelectionReaddress::reverseWiring()
{
    const Selection selection = selectionOf(*m_collection);
    const QString failed = tr("Wiring not reversed: %1");
    if (selection.layers.size() > 1) {
        report(failed.arg(
                tr("the selection lies on more than one layer (%1); reverse one layer at a time.")
                        .arg(selection.layers.size())));
        return false;
    }
    if (selection.members.isEmpty()) {
        report(failed.arg(tr("select the pixels to reverse first.")));
        return false;
    }
    // constFirst() needs a layer in the list. The check above ensures one, because a selection
    // with members has at least one layer.
    const ReaddressPlan plan = ReaddressPlan::reverse(
            m_collection->patchData(), selection.layers.constFirst(), selection.members);
    if (!plan.isOk()) {
        report(failed.arg(plan.refusal()));
        return false;
    }
    return apply(plan, tr("Reverse Wiring"),
                 plan.pixelCount() == 1
                         ? tr("Reversed the wiring of 1 pixel.")
                         : tr("Reversed the wiring of %1 pixels.").arg(plan.pixelCount()));
}

bool SelectionReaddress::apply(const ReaddressPlan &plan, const QString &stepText,
                               const QString &doneText)
{
    // Looked up before anything is abandoned, so that a missing map leaves the selections and
    // pending edits as they are.
    PatchMap *map = m_collection->findPatchMap(plan.z());
    if (!map)
        return false;
    // The selection goes with the pixels it names: they are made anew in their new groups.
    for (PatchMap *each : m_collection->patchMaps()) {
        // Done for each map, not just the one changed, and before regroup(): a dispatcher that
        // still held pixels of the old groups would be left with pointers to pixels that have been
        // replaced.
        each->dispatcher()->abandonAll();
        PixelEdits::settle(*each->pixelBundle());
    }
    // This makes the edit on the live map. The record returned is what RegroupStep later plays
    // back or forward.
    const RegroupRecord record
            = PixelEdits::regroup(*map->pixelBundle(), plan.groups(), plan.touched());
    map->pixelsChanged();
    // Recorded only after the edit, as PatchStep requires: its first redo() does nothing, so a
    // step recorded without the edit would leave the patch unchanged.
    m_collection->history()->record(new RegroupStep(m_collection, plan.z(), record, stepText));
    report(doneText);
    return true;
}

void SelectionReaddress::report(const QString &message)
{
    // Stored before the signals, so a slot that reads message() gets the new text.
    m_message = message;
    emit messageChanged();
    emit reported(message);
}
