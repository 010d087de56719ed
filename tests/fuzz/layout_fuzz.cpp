// The placement and layout arithmetic fed with extreme numbers: theme coordinates, parent and
// monitor rectangles, window sizes and the registry's `numx`, `aspect` and `size`, at any display
// scale. Everything must saturate instead of overflowing.
#include <fuzzer/FuzzedDataProvider.h>

#include <limits>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/hover_mix.h"
#include "launcher/layout.h"
#include "launcher/monitor_choice.h"
#include "launcher/pointer.h"
#include "theme/placement.h"

namespace {

using zelk::Rect;

// Mostly the numbers at the ends of the range, where the arithmetic breaks.
int Number(FuzzedDataProvider& data) {
    static constexpr int kEdges[] = {0, 1, -1, 2, 100, -100, 1000, std::numeric_limits<int>::max(),
                                     std::numeric_limits<int>::min(), std::numeric_limits<int>::max() - 1,
                                     std::numeric_limits<int>::min() + 1, 1 << 30, -(1 << 30)};
    if (data.ConsumeBool()) return data.PickValueInArray(kEdges);
    return data.ConsumeIntegral<int>();
}

Rect AnyRect(FuzzedDataProvider& data) { return Rect{Number(data), Number(data), Number(data), Number(data)}; }

zelk::Placement AnyPlacement(FuzzedDataProvider& data) {
    zelk::Placement p;
    p.x1 = Number(data);
    p.y1 = Number(data);
    p.x2 = Number(data);
    p.y2 = Number(data);
    p.percent = zelk::PercentFlags{data.ConsumeBool(), data.ConsumeBool(), data.ConsumeBool(), data.ConsumeBool()};
    p.flags = data.ConsumeIntegralInRange<std::uint32_t>(0, 3);
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);

    const Rect parent = AnyRect(data);
    const zelk::Placement placement = AnyPlacement(data);
    std::optional<zelk::CenteringSize> centering;
    if (data.ConsumeBool()) centering = zelk::CenteringSize{Number(data), Number(data)};
    const Rect resolved = zelk::ResolveRect(placement, parent, placement.flags, centering);
    (void)resolved.Width();
    (void)resolved.Height();
    zelk::PolygonPoint point{Number(data), Number(data), data.ConsumeBool(), data.ConsumeBool(),
                             data.ConsumeIntegralInRange<std::uint32_t>(0, 3)};
    (void)zelk::ResolvePoint(point, parent, point.flags, centering);

    // The hover mix between a normal and a mouse-over rectangle, as every paint does it.
    const float v = data.ConsumeFloatingPointInRange<float>(0.0f, 1.0f);
    (void)zelk::MixRect(resolved, AnyRect(data), v);
    (void)zelk::MixColor(data.ConsumeIntegral<std::uint32_t>(), data.ConsumeIntegral<std::uint32_t>(), v);

    // The grid, with the theme's rects and the registry's numbers.
    zelk::LayoutTheme theme;
    if (data.ConsumeBool()) theme.content = AnyPlacement(data);
    if (data.ConsumeBool()) theme.cells = AnyPlacement(data);
    theme.minWidth = Number(data);
    theme.minHeight = Number(data);
    theme.spacingLeft = Number(data);
    theme.spacingRight = Number(data);
    theme.spacingTop = Number(data);
    theme.spacingBottom = Number(data);
    theme.labelLimit = Number(data);
    zelk::AppList apps;
    const int categories = data.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < categories; ++i) apps.Categories().push_back(std::string(1, static_cast<char>('a' + i)));
    const int entries = data.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < entries; ++i) {
        zelk::AppEntry entry;
        entry.name = data.ConsumeRandomLengthString(40);
        entry.category = std::string(1, static_cast<char>('a' + data.ConsumeIntegralInRange(0, 3)));
        entry.order = data.ConsumeBool() ? -1 : Number(data);
        apps.Append(std::move(entry));
    }
    zelk::LayoutRequest request{Number(data), Number(data), Number(data)};
    zelk::CategoryItems items;
    const int height = zelk::BuildLayout(theme, apps, request, items);
    for (const auto& [index, category] : items) {
        (void)category.rect.Width();
        (void)category.rect.Height();
        for (const zelk::LayoutItem& cell : category.children) {
            (void)cell.rect.Width();
            (void)cell.rect.Height();
        }
    }

    // Placing the window: centred, fitted to a monitor, chosen among monitors, resized by the wheel.
    const zelk::Point center{Number(data), Number(data)};
    const Rect window = zelk::CenteredWindowRect(center, request.size, height, theme.minWidth, theme.minHeight);
    std::vector<Rect> monitors;
    const int monitorCount = data.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < monitorCount; ++i) monitors.push_back(AnyRect(data));
    const int chosen = zelk::NearestMonitorIndex(monitors, window);
    if (chosen >= 0) (void)zelk::FitRectToMonitor(window, monitors[static_cast<size_t>(chosen)]);
    // The trigger window and the options page ask for the monitor of any rectangle.
    (void)zelk::NearestMonitorIndex(monitors, AnyRect(data));
    (void)zelk::CenterOf(window);
    (void)zelk::WheelSize(request.size, static_cast<short>(Number(data)), theme.minWidth);
    (void)zelk::MonitorIndexOrFirst(Number(data), monitorCount);

    // The same grid at a display scale (any answer a system may give, also a broken one), and a
    // drag's points carried from one scale to another.
    const zelk::DisplayScale scale(data.ConsumeIntegralInRange(-1, 2000));
    zelk::LayoutRequest scaledRequest = request;
    scaledRequest.size = scale.Scale(request.size);
    zelk::CategoryItems scaledItems;
    (void)zelk::BuildLayout(zelk::ScaleLayoutTheme(theme, scale), apps, scaledRequest, scaledItems);
    (void)zelk::ScalePolygonPoint(point, scale);
    zelk::DragState drag;
    drag.scale = zelk::DisplayScale(data.ConsumeIntegralInRange(-1, 2000));
    drag.downPoint = zelk::Point{Number(data), Number(data)};
    drag.dropMarker = AnyRect(data);
    zelk::RescaleDrag(drag, zelk::Point{Number(data), Number(data)}, scale, zelk::Point{Number(data), Number(data)});
    (void)scale.Unscale(Number(data));
    return 0;
}
