#include "launcher/frame_key.h"

#include <bit>
#include <cstring>

namespace zelk {
namespace {

// FNV-1a over every value in turn. Strings carry their length, so two captions "ab" + "c" and
// "a" + "bc" do not read alike.
class KeyWriter {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    void Int(std::int64_t value) { Bytes(&value, sizeof(value)); }
    void Unsigned(std::uint64_t value) { Bytes(&value, sizeof(value)); }
    void Float(float value) { Unsigned(std::bit_cast<std::uint32_t>(value)); }
    void Pointer(const void* value) { Unsigned(reinterpret_cast<std::uintptr_t>(value)); }
    void Text(std::string_view text) {
        Unsigned(text.size());
        Bytes(text.data(), text.size());
    }
    void Area(const Rect& r) {
        Int(r.left);
        Int(r.top);
        Int(r.right);
        Int(r.bottom);
    }
    FrameKey Result() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void WriteItem(KeyWriter& key, const LayoutItem& item, const FrameScene& scene) {
    key.Text(item.caption);
    key.Area(item.rect);
    const PercentFlags& flags = item.rectFlags;
    key.Int((flags.x1 ? 1 : 0) | (flags.x2 ? 2 : 0) | (flags.y1 ? 4 : 0) | (flags.y2 ? 8 : 0));
    key.Int(item.entryIndex);
    key.Float(item.hover);
    if (item.entryIndex >= 0 && item.entryIndex < scene.entryCount && scene.entryLook) {
        const EntryLook look = scene.entryLook(item.entryIndex);
        key.Pointer(look.image);
        key.Text(look.path);
    }
    key.Unsigned(item.children.size());
    for (const LayoutItem& child : item.children) WriteItem(key, child, scene);
}

}  // namespace

FrameKey FrameKeyOf(const FrameScene& scene) {
    KeyWriter key;
    key.Int(scene.entryCount);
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
    key.Int(scene.drag ? 1 : 0);
    if (scene.drag) {
        key.Int(scene.drag->dragging ? 1 : 0);
        key.Int(scene.drag->dragEntry);
        key.Int(scene.drag->dropTarget);
        key.Area(scene.drag->dropMarker);
    }
    key.Area(scene.clientRect);
    key.Area(scene.pixelArea);
    key.Pointer(scene.theme);
    key.Unsigned(scene.themeGeneration);
    key.Unsigned(scene.runningGeneration);
    key.Unsigned(scene.changes);
    return key.Result();
}

}  // namespace zelk
