/*
 * Hashes everything a frame is drawn from into one 64-bit key. KeyWriter mixes each value in as a
 * 64-bit word. WriteItem walks a layout item and its children depth first and adds each valid
 * entry's picture and path through the scene's entryLook callback. FrameKeyOf writes the scene's
 * fields in a fixed order, with counts and presence flags ahead of the parts that vary, so scenes
 * of different shape do not feed the same words.
 */
#include "launcher/frame_key.h"

#include <bit>
#include <cstring>

namespace zelk {
namespace {

// Every value is folded in as 64-bit words, strings eight bytes at a time: a key of 5,000 cells
// must cost far less than painting them. Strings carry their length, so two captions "ab" + "c" and
// "a" + "bc" do not read alike.
class KeyWriter {
public:
    void Unsigned(std::uint64_t value) {
        // The value is multiplied by an odd constant and the high bits are folded back down, so
        // each value stirs every bit of the state.
        hash_ = (hash_ ^ value) * 0x9e3779b97f4a7c15ull;
        hash_ ^= hash_ >> 29;
    }
    void Int(std::int64_t value) { Unsigned(static_cast<std::uint64_t>(value)); }
    void Float(float value) { Unsigned(std::bit_cast<std::uint32_t>(value)); }
    void Pointer(const void* value) { Unsigned(reinterpret_cast<std::uintptr_t>(value)); }
    void Text(std::string_view text) {
        Unsigned(text.size());
        std::size_t at = 0;
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, 8);
            Unsigned(word);
        }
        if (at < text.size()) {
            std::uint64_t rest = 0;
            // The last one to seven bytes are zero-padded; the length written first keeps "a"
            // apart from "a" followed by a zero byte.
            std::memcpy(&rest, text.data() + at, text.size() - at);
            Unsigned(rest);
        }
    }
    void Area(const Rect& r) {
        // Each corner is packed into one word, with the left or right coordinate in the high 32
        // bits and the top or bottom in the low.
        Unsigned(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.left)) << 32 |
                 static_cast<std::uint32_t>(r.top));
        Unsigned(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.right)) << 32 |
                 static_cast<std::uint32_t>(r.bottom));
    }
    FrameKey Result() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void WriteItem(KeyWriter& key, const LayoutItem& item, const FrameScene& scene) {
    key.Text(item.caption);
    key.Area(item.rect);
    const PercentFlags& flags = item.rectFlags;
    // The four flags go in as bits 1, 2, 4 and 8 of a single word.
    key.Int((flags.x1 ? 1 : 0) | (flags.x2 ? 2 : 0) | (flags.y1 ? 4 : 0) | (flags.y2 ? 8 : 0));
    key.Int(item.entryIndex);
    key.Float(item.hover);
    // An index outside 0 to entryCount - 1, or a missing callback, adds nothing for the entry's
    // look.
    if (item.entryIndex >= 0 && item.entryIndex < scene.entryCount && scene.entryLook) {
        const EntryLook look = scene.entryLook(item.entryIndex);
        key.Pointer(look.image);
        key.Text(look.path);
    }
    // The child count comes before the children, so the shape of the tree is part of the key.
    key.Unsigned(item.children.size());
    for (const LayoutItem& child : item.children) WriteItem(key, child, scene);
}

}  // namespace

FrameKey FrameKeyOf(const FrameScene& scene) {
    KeyWriter key;
    key.Int(scene.entryCount);
    // The count plus one, so an empty map (1) differs from no map at all (0).
    key.Unsigned(scene.items ? scene.items->size() + 1 : 0);
    if (scene.items) {
        for (const auto& [index, item] : *scene.items) {
            key.Int(index);
            WriteItem(key, item, scene);
        }
    }
    key.Int(scene.hoverEntry);
    key.Int(scene.focusEntry);
    key.Text(scene.filterText);
    key.Int(scene.fading ? 1 : 0);
    key.Int(scene.pointer ? 1 : 0);
    if (scene.pointer) {
        key.Int(scene.pointer->x);
        key.Int(scene.pointer->y);
    }
    key.Area(scene.layoutArea);
    key.Text(scene.emptyHint);
    key.Text(scene.noMatchText);
    key.Area(scene.gridViewport);
    key.Area(scene.scrollIndicator);
    key.Int(scene.dpi);
    key.Int(scene.drag ? 1 : 0);
    if (scene.drag) {
        key.Int(scene.drag->dragging ? 1 : 0);
        key.Int(scene.drag->dragEntry);
        key.Int(scene.drag->dropTarget);
        key.Area(scene.drag->dropMarker);
    }
    key.Area(scene.clientRect);
    key.Area(scene.pixelArea);
    // The theme's address together with its generation: the same theme object reloaded still
    // changes the key.
    key.Pointer(scene.theme);
    key.Unsigned(scene.themeGeneration);
    key.Unsigned(scene.runningGeneration);
    key.Unsigned(scene.changes);
    return key.Result();
}

}  // namespace zelk
