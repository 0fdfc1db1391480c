/*
 * Lays a label's string out in lines at screen-pixel size and draws each line as a tinted texture.
 * Draw works out the pixel scale, has Layout refresh layout_ when an input changed, then takes the
 * textures from the shared TextCache and queues them. The preferred sizes measure afresh at the
 * canvas scale factor and leave layout_ alone. Rectangles and results handed to callers are in
 * local units, while line heights and widths in layout_ are in pixels, hence the divisions by the
 * scale.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextCache.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

float Text::CanvasPixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

void Text::Layout(float width, float height, float pixelsPerUnit) {
    bool bold = fontStyle == FontStyle::Bold;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    Cached& c = layout_;
    // The stored fontSize is the size chosen, not the size asked for, so it is compared only with
    // best fit off. If best fit turned 30 into 22, comparing 22 with 30 would force a new layout
    // on every call.
    if (c.text == text && c.bold == bold && c.wrap == wrap && c.truncate == truncate && c.bestFit == resizeTextForBestFit &&
        c.width == width && c.height == height && c.pixelsPerUnit == pixelsPerUnit && c.lineSpacing == lineSpacing &&
        c.minSize == resizeTextMinSize && c.maxSize == resizeTextMaxSize &&
        (resizeTextForBestFit || c.fontSize == fontSize))
        return;
    TextCache& cache = TextCache::Instance();
    // Font measurements come back in pixels, so the limits are converted to pixels too.
    float maxW = width * pixelsPerUnit, maxH = height * pixelsPerUnit;

    // Rounds to a whole pixel size of at least 1, so 14 at scale 1.5 becomes 21. That size is
    // returned so that later measurements use the same one.
    auto layoutAt = [&](int size, std::vector<std::string>& lines, float& lineHeight) {
        int px = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
        lines = TextLayout::BreakLines(text, maxW, wrap,
                                       [&](std::string_view s) { return static_cast<float>(cache.MeasureWidth(s, px, bold)); });
        lineHeight = cache.LineHeight(px, bold) * lineSpacing;
        return px;
    };

    int size = fontSize;
    std::vector<std::string> lines;
    float lineHeight = 0;
    // With the limits reversed (maximum below minimum) the search is skipped and fontSize is used
    // as it stands.
    if (resizeTextForBestFit && resizeTextMaxSize >= resizeTextMinSize) {
        // The largest size whose lines fit the rectangle both ways.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
        // Binary search, which relies on a smaller size fitting wherever a larger one does. Limits
        // of 10 and 40 try 25 first, then 33 if it fits or 17 if it does not. When nothing fits,
        // best keeps the minimum.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            std::vector<std::string> l;
            float lh;
            int px = layoutAt(mid, l, lh);
            // The half pixel absorbs rounding in the scaled limits. Width is tested below only
            // without wrapping, since wrapped lines were already broken against maxW.
            bool fits = l.size() * lh <= maxH + 0.5f;
            if (fits && !wrap)
                for (const std::string& s : l)
                    if (cache.MeasureWidth(s, px, bold) > maxW + 0.5f) fits = false;
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    // The last size tried by the search need not be the best one, so the lines are built again at
    // the final size.
    int px = layoutAt(size, lines, lineHeight);
    // A line height of 0, as when the font is missing, would divide by zero here. With maxH 50 and
    // lines of 16 pixels, 50.5 / 16 keeps three lines.
    if (truncate && lineHeight > 0) {
        // Lines that do not fit below the rectangle are dropped (at least one stays).
        std::size_t fit = std::max<std::size_t>(1, static_cast<std::size_t>((maxH + 0.5f) / lineHeight));
        if (lines.size() > fit) lines.resize(fit);
    }
    c.text = text;
    c.fontSize = size;
    c.bold = bold;
    c.wrap = wrap;
    c.truncate = truncate;
    c.bestFit = resizeTextForBestFit;
    c.width = width;
    c.height = height;
    c.pixelsPerUnit = pixelsPerUnit;
    c.lineSpacing = lineSpacing;
    c.minSize = resizeTextMinSize;
    c.maxSize = resizeTextMaxSize;
    c.lines = std::move(lines);
    c.lineHeight = lineHeight;
    c.widths.clear();
    // Measured from c.lines because the local vector has been moved from. Draw indexes widths and
    // lines together, so both must keep the same length and order.
    for (const std::string& s : c.lines) c.widths.push_back(static_cast<float>(cache.MeasureWidth(s, px, bold)));
}

// Text allowed to overflow may draw outside its rectangle.
bool Text::MayShowIn(const RectInt& visible, const Affine2D& worldToScreen) const {
    if (horizontalOverflow == HorizontalWrapMode::Overflow || verticalOverflow == VerticalWrapMode::Overflow) return true;
    return Graphic::MayShowIn(visible, worldToScreen);
}

// Breaks at explicit line breaks only, which is why no measuring function is passed, and returns
// the widest line. It uses fontSize even when best fit is on.
float Text::preferredWidth() const {
    float ppu = CanvasPixelsPerUnit();
    int px = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    float w = 0;
    for (const std::string& line : TextLayout::BreakLines(text, 0, false, nullptr))
        w = std::max(w, static_cast<float>(TextCache::Instance().MeasureWidth(line, px, fontStyle == FontStyle::Bold)));
    return w / ppu;
}

// Wraps against the rectangle's current width, so that width has to be set before the height is
// asked for. Truncation and best fit play no part, and every line counts.
float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float ppu = CanvasPixelsPerUnit();
    int px = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    bool bold = fontStyle == FontStyle::Bold;
    TextCache& cache = TextCache::Instance();
    float maxW = rt ? rt->rect().width * ppu : 0;
    auto lines = TextLayout::BreakLines(text, maxW, horizontalOverflow == HorizontalWrapMode::Wrap,
                                        [&](std::string_view s) { return static_cast<float>(cache.MeasureWidth(s, px, bold)); });
    return lines.size() * cache.LineHeight(px, bold) * lineSpacing / ppu;
}

void Text::Draw(const UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Color col = drawColor();
    if (!rt || text.empty() || col.a <= 0) return;
    Rect r = rt->rect();
    // Screen pixels per local unit, from how the canvas maps this rectangle.
    Affine2D unit = QuadToScreen(Rect{0, 0, 1, 1}, ctx.worldToScreen);
    // The determinant is an area scale, so its root is the length scale: 2 by 2 gives 4, then 2. A
    // mapping that flips y makes it negative, hence the absolute value.
    float ppu = std::sqrt(std::fabs(unit.Determinant()));
    if (ppu <= 0) return;
    Layout(r.width, r.height, ppu);
    const Cached& c = layout_;
    if (c.lines.empty() || c.lineHeight <= 0) return;
    TextCache& cache = TextCache::Instance();
    // Must round exactly as Layout does, or the textures would not match the widths measured
    // there.
    int px = std::max(1, static_cast<int>(std::lround(c.fontSize * ppu)));
    float blockH = c.lines.size() * c.lineHeight / ppu;
    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, giving
    // column 2 and row 1.
    int a = static_cast<int>(alignment);
    int col3 = a % 3, row3 = a / 3;
    // Local y points up, so this is the upper edge of the text block. For a rectangle from -50 to
    // 50 and a block 40 high, the middle row gives -50 + 140 / 2 = 20, and the block ends at -20.
    float top = row3 == 0 ? r.yMax() : row3 == 1 ? r.y + (r.height + blockH) / 2 : r.y + blockH;

    std::vector<Shadow*> effects;
    for (Shadow* s : gameObject()->GetComponents<Shadow>())
        if (s->enabled()) effects.push_back(s);

    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        std::shared_ptr<Texture> tex = cache.GetLine(c.lines[i], px, c.bold);
        // An empty line has no texture but still takes up its height, because y is computed from
        // the line index.
        if (!tex) continue;
        float w = tex->width() / ppu, h = tex->height() / ppu;
        float lw = c.widths[i] / ppu;
        float x = col3 == 0 ? r.x : col3 == 1 ? r.x + (r.width - lw) / 2 : r.xMax() - lw;
        // Each line's box is one line height; the glyph picture sits at its top.
        float y = top - (i * c.lineHeight) / ppu - h;
        // Snap to whole screen pixels so glyphs stay sharp.
        Affine2D q = QuadToScreen(Rect{x, y, w, h}, ctx.worldToScreen);
        // Only the translation is rounded, so the size stays as it was. Rotated text is left
        // alone.
        if (IsAxisAligned(q)) {
            q.tx = std::round(q.tx);
            q.ty = std::round(q.ty);
        }
        // Copies are queued before the line itself so that they end up behind it. Their alpha is
        // multiplied by the label's, so a shadow of 0.5 on a label faded to 0.4 shows at 0.2.
        for (Shadow* s : effects) {
            Color ec = s->effectColor;
            ec.a *= col.a;
            for (int k = 0; k < s->CopyCount(); ++k) {
                Vec2 off = s->CopyOffset(k);
                DrawCommand sc;
                sc.texture = tex.get();
                sc.transform = QuadToScreen(Rect{x + off.x, y + off.y, w, h}, ctx.worldToScreen);
                sc.color = ec;
                sc.nearest = sampleNearest;
                ctx.Add(sc);
            }
        }
        DrawCommand cmd;
        cmd.texture = tex.get();
        cmd.transform = q;
        cmd.color = col;
        cmd.nearest = sampleNearest;
        ctx.Add(cmd);
    }
}
