// A text label: "\n" breaks lines, long lines wrap inside the rectangle, nine alignments, an
// optional best fit that shrinks the size until the text fits. Lines are rasterised once by the
// text cache at the pixel size they show at and tinted with the colour.
#pragma once

#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The font size used in the last layout (best fit may shrink it).
    int cachedFontSize() const { return layout_.fontSize; }
    // Lines of the last layout.
    const std::vector<std::string>& lines() const { return layout_.lines; }

    bool MayShowIn(const RectInt& visible, const Affine2D& worldToScreen) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    void Draw(const UIDrawContext& ctx) override;

    // Lays the text out for a rectangle at a scale (screen pixels per local unit).
    void Layout(float width, float height, float pixelsPerUnit);

private:
    struct Cached {
        std::string text;
        int fontSize = -1, minSize = 0, maxSize = 0;
        bool bold = false, wrap = true, bestFit = false, truncate = true;
        float width = -1, height = -1, pixelsPerUnit = -1, lineSpacing = 1;
        // Results, in screen pixels.
        std::vector<std::string> lines;
        std::vector<float> widths;
        float lineHeight = 0;
    };
    float CanvasPixelsPerUnit() const;
    Cached layout_;
};
