/*
 * Estimates from an SVG's text how much work drawing it would take, and words a refusal when that
 * is too much. Walker goes through the tags in order with a stack of inherited styles: an element
 * starts from its parent's style, TakeStyle changes it, and Paint measures the shape. Paint gets a
 * box and an outline length in the shape's own units from ShapeGeometry, carries them into picture
 * pixels and adds them to one running Estimate. The parsing works on views into the caller's text,
 * which must stay alive meanwhile. Malformed input raises no error; the readers step over what
 * they cannot use.
 */
#include "engine/render/SvgWork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

constexpr double Pi = 3.14159265358979323846;
// Deeper than any drawing; the rasteriser itself stops nesting far sooner.
constexpr std::size_t MaxDepth = 256;

// Compared by hand because std::isspace follows the locale and is undefined for negative chars,
// which UTF-8 text can hold.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads an SVG number ("-1.5e3", ".5") at `at`, moving past it; false when there is none. Only an
// estimate rests on it, so the last digits of a long fraction do not matter.
bool ReadNumber(std::string_view text, std::size_t& at, double& out) {
    std::size_t i = at;
    while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
    // Separators stay skipped even when no number follows, but a sign does not: at returns to it.
    // A caller that gets false must step on by itself or it would loop for good.
    std::size_t start = i;
    double sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
    double value = 0;
    bool digits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, digits = true) value = value * 10 + (text[i] - '0');
    // Only one dot is taken. In 1.5.5 the second dot ends the number and begins the next, so
    // tightly written path data reads as 1.5 and .5.
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && IsDigit(text[i]); ++i, digits = true, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    if (!digits) {
        at = start;
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The e belongs to the number only when a digit follows it, with or without a sign
        // between. In 2em the value is 2 and at stays on the e.
        std::size_t e = i + 1;
        double expSign = 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) expSign = text[e++] == '-' ? -1 : 1;
        if (e < text.size() && IsDigit(text[e])) {
            // Capped at 400, already beyond what a double can hold, so a long row of exponent
            // digits cannot overflow the int.
            int exponent = 0;
            for (; e < text.size() && IsDigit(text[e]); ++e)
                exponent = std::min(exponent * 10 + (text[e] - '0'), 400);
            value *= std::pow(10.0, expSign * exponent);
            i = e;
        }
    }
    // A number too large for a double also returns false, but by then at is past it and out is
    // written, so callers must go by the result.
    at = i;
    out = sign * value;
    return std::isfinite(out);
}

// Collects the numbers whatever stands between them: "0 0 24px,24" gives 0, 0, 24, 24, and a word
// such as none gives an empty list.
std::vector<double> Numbers(std::string_view text) {
    std::vector<double> out;
    std::size_t at = 0;
    double value;
    while (at < text.size()) {
        if (ReadNumber(text, at, value))
            out.push_back(value);
        else
            ++at;  // units, commas, letters
    }
    return out;
}

// x' = a x + c y + e, y' = b x + d y + f, as SVG writes matrix(a b c d e f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // The order matters: translate(10 0).Then(scale(2)) sends x = 1 to 12, the other way round
    // sends it to 22.
    Affine Then(const Affine& inner) const {  // this ∘ inner: inner's points, then this
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    void Apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
    // The most any length grows by: the largest singular value of the linear part.
    double Stretch() const {
        // sum is the two squared stretches added up and det is, up to sign, the stretches
        // multiplied, so the larger square solves a quadratic. For scale(3 1), sum is 10 and det
        // 3, the inner root is 8, and the result is the root of 9, which is 3. The max with 0
        // catches rounding when both stretches are equal.
        const double sum = a * a + b * b + c * c + d * d, det = a * d - b * c;
        return std::sqrt((sum + std::sqrt(std::max(sum * sum - 4 * det * det, 0.0))) / 2);
    }
    // The rasteriser scales a dash pattern by the mean of the axes' stretches.
    double MeanScale() const { return (std::sqrt(a * a + c * c) + std::sqrt(b * b + d * d)) / 2; }
};

// Combines the listed transforms from left to right, so the rightmost one acts on the points
// first, as SVG defines it. An unknown name, or a matrix with fewer than six numbers, leaves its
// step the identity. A missing bracket ends the reading and keeps what came before.
Affine ParseTransform(std::string_view text) {
    Affine total;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('(', at);
        if (open == std::string_view::npos) break;
        std::size_t close = text.find(')', open);
        if (close == std::string_view::npos) break;
        std::string_view name = text.substr(at, open - at);
        while (!name.empty() && (IsSpace(name.front()) || name.front() == ',')) name.remove_prefix(1);
        while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
        std::vector<double> v = Numbers(text.substr(open + 1, close - open - 1));
        auto arg = [&v](std::size_t i, double fallback) { return i < v.size() ? v[i] : fallback; };
        Affine step;
        if (name == "matrix" && v.size() >= 6) {
            step = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate") {
            step.e = arg(0, 0);
            step.f = arg(1, 0);
        } else if (name == "scale") {
            step.a = arg(0, 1);
            // scale(2) stretches both axes, because a missing second number falls back to the
            // first.
            step.d = arg(1, step.a);
        } else if (name == "rotate" || name == "skewX" || name == "skewY") {
            const double angle = arg(0, 0) * Pi / 180;
            if (name == "rotate") {
                step = {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
                if (v.size() >= 3) {  // about a point
                    // Acts from right to left: the centre is moved to the origin, the turn made,
                    // the centre moved back. rotate(90 10 0) therefore leaves (10, 0) in place.
                    Affine to{1, 0, 0, 1, v[1], v[2]}, back{1, 0, 0, 1, -v[1], -v[2]};
                    step = to.Then(step).Then(back);
                }
            } else if (name == "skewX") {
                step.c = std::tan(angle);
            } else {
                step.b = std::tan(angle);
            }
        }
        total = total.Then(step);
        at = close + 1;
    }
    return total;
}

// The box of a shape's points (curves' control points included, which bounds the curve) and an upper
// bound of its length.
struct Geometry {
    // Starts inside out, so the first Add sets all four sides and empty() holds until then. A
    // single point gives a box of no size that does not count as empty.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    double length = 0;
    void Add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    bool empty() const { return minX > maxX; }
};

// Path data: every coordinate made absolute; segments measured along their control polygons.
Geometry PathGeometry(std::string_view d) {
    Geometry g;
    // x and y are the current point, startX and startY the beginning of the subpath, where Z
    // returns to. "M 0 0 h 3 v 4 z" runs 3, then 4, then 5 units back, a length of 12.
    double x = 0, y = 0, startX = 0, startY = 0;
    char command = 0;
    std::size_t at = 0;
    auto lineTo = [&](double nx, double ny) {
        g.length += std::hypot(nx - x, ny - y);
        x = nx;
        y = ny;
        g.Add(x, y);
    };
    while (at < d.size()) {
        while (at < d.size() && (IsSpace(d[at]) || d[at] == ',')) ++at;
        if (at >= d.size()) break;
        const char c = d[at];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            // The letter stays in force after its numbers are used up, so "L 1 1 2 2" draws two
            // lines.
            command = c;
            ++at;
            // Z takes no numbers, so it is finished here, before the count that other commands
            // need.
            if (command == 'Z' || command == 'z') {
                lineTo(startX, startY);
                continue;
            }
        }
        const bool relative = command >= 'a' && command <= 'z';
        const char upper = static_cast<char>(relative ? command - 'a' + 'A' : command);
        const std::size_t count = upper == 'H' || upper == 'V'                   ? 1
                                  : upper == 'C'                                 ? 6
                                  : upper == 'S' || upper == 'Q'                 ? 4
                                  : upper == 'A'                                 ? 7
                                  : upper == 'M' || upper == 'L' || upper == 'T' ? 2
                                                                                 : 0;
        double v[7];
        std::size_t got = 0;
        while (got < count && ReadNumber(d, at, v[got])) ++got;
        // Every pass must move at forward, or broken data would hold the loop here for good. A
        // group that runs out of numbers is dropped whole.
        if (count == 0 || got < count) {
            if (got == 0 && at < d.size()) ++at;  // nothing this command takes: step over it
            continue;
        }
        // Fixed before any point is added, because lineTo moves x and y while all pairs of a
        // relative curve count from where the segment began. From x = 10, "c 1 0 2 0 3 0" visits
        // 11, 12 and 13, not 11, 13 and 16.
        const double baseX = relative ? x : 0, baseY = relative ? y : 0;
        switch (upper) {
            case 'M':
                // A move lifts the pen: the point widens the box but adds no length.
                x = startX = baseX + v[0];
                y = startY = baseY + v[1];
                g.Add(x, y);
                command = relative ? 'l' : 'L';  // further pairs draw lines
                break;
            case 'L':
            case 'T':
                lineTo(baseX + v[0], baseY + v[1]);
                break;
            case 'H':
                lineTo(baseX + v[0], y);
                break;
            case 'V':
                lineTo(x, (relative ? y : 0) + v[0]);
                break;
            case 'C':
            case 'S':
            case 'Q':
                for (std::size_t i = 0; i < count; i += 2) lineTo(baseX + v[i], baseY + v[i + 1]);
                break;
            case 'A': {
                const double ex = baseX + v[5], ey = baseY + v[6];
                // Radii too small for the chord are scaled up to it; the arc never leaves that ellipse.
                const double r = std::max({std::abs(v[0]), std::abs(v[1]), std::hypot(ex - x, ey - y) / 2});
                g.Add(x - r, y - r);
                g.Add(x + r, y + r);
                g.Add(ex - r, ey - r);
                g.Add(ex + r, ey + r);
                g.length += 2 * Pi * r;
                x = ex;
                y = ey;
                break;
            }
        }
    }
    return g;
}

// One element's attributes, as written: `name="value"` or `name='value'`.
struct Attributes {
    std::string_view text;
    // Scans from the start at each call and compares whole names, so asking for x finds neither cx
    // nor text inside another value. The result is a view into text; a missing attribute gives a
    // view with null data, which Property relies on.
    std::string_view Get(std::string_view name) const {
        std::size_t at = 0;
        while (at < text.size()) {
            while (at < text.size() && IsSpace(text[at])) ++at;
            std::size_t nameStart = at;
            while (at < text.size() && text[at] != '=' && !IsSpace(text[at])) ++at;
            std::string_view found = text.substr(nameStart, at - nameStart);
            while (at < text.size() && IsSpace(text[at])) ++at;
            if (at >= text.size() || text[at] != '=') {
                if (at == nameStart) ++at;
                continue;
            }
            ++at;
            while (at < text.size() && IsSpace(text[at])) ++at;
            if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) continue;
            const char quote = text[at++];
            std::size_t end = text.find(quote, at);
            // A quote that is never closed takes the rest of the tag as its value.
            if (end == std::string_view::npos) end = text.size();
            if (found == name) return text.substr(at, end - at);
            at = end + 1;
        }
        return {};
    }
};

// A property from the attribute or from the style attribute ("stroke-dasharray: 2 1; fill: red").
std::string_view Property(const Attributes& attributes, std::string_view name, bool& present) {
    // The style attribute is searched first, so it wins over an attribute of the same name, as in
    // CSS. The value keeps its surrounding spaces; the readers skip leading ones.
    std::string_view style = attributes.Get("style");
    for (std::size_t at = 0; at < style.size();) {
        std::size_t end = style.find(';', at);
        if (end == std::string_view::npos) end = style.size();
        std::string_view item = style.substr(at, end - at);
        at = end + 1;
        std::size_t colon = item.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = item.substr(0, colon), value = item.substr(colon + 1);
        while (!key.empty() && IsSpace(key.front())) key.remove_prefix(1);
        while (!key.empty() && IsSpace(key.back())) key.remove_suffix(1);
        if (key == name) {
            present = true;
            return value;
        }
    }
    std::string_view value = attributes.Get(name);
    // An attribute written with an empty value has non-null data, so it counts as present, unlike
    // a missing one.
    present = value.data() != nullptr;
    return value;
}

bool IsNone(std::string_view paint) {
    while (!paint.empty() && IsSpace(paint.front())) paint.remove_prefix(1);
    return paint.substr(0, 4) == "none" || paint.substr(0, 11) == "transparent";
}

// What an element hands down to the ones inside it.
struct Inherited {
    // Leads from the element's own units to picture pixels, with the parents' transforms and the
    // root's scale included.
    Affine transform;
    // SVG's initial values: a shape that names no paint is filled and not stroked, so it still
    // counts.
    bool fill = true, stroke = false;
    double strokeWidth = 1;
    double period = 0;  // the dash pattern's length; 0: solid
};

// style comes in holding the parent's values, and only what the element itself names is changed.
void TakeStyle(const Attributes& attributes, Inherited& style) {
    bool present = false;
    std::string_view value = Property(attributes, "fill", present);
    if (present) style.fill = !IsNone(value);
    value = Property(attributes, "stroke", present);
    if (present) style.stroke = !IsNone(value);
    value = Property(attributes, "stroke-width", present);
    std::size_t at = 0;
    double width;
    // When no number can be read, the inherited width stays.
    if (present && ReadNumber(value, at, width)) style.strokeWidth = std::abs(width);
    value = Property(attributes, "stroke-dasharray", present);
    if (present) {
        // Starting from 0 lets the word none, which holds no numbers, switch an inherited pattern
        // off. "2 1" gives 3, while "3 1 2" adds up to 6 and is doubled to 12.
        double period = 0;
        std::vector<double> dashes = Numbers(value);
        for (double dash : dashes) period += std::abs(dash);
        if (dashes.size() % 2 == 1) period *= 2;  // an odd list is repeated to make it even
        style.period = period;
    }
    std::string_view transform = attributes.Get("transform");
    // The element's own transform goes inside its parent's, so it reaches the points first.
    if (!transform.empty()) style.transform = style.transform.Then(ParseTransform(transform));
}

// A missing or unreadable attribute counts as 0, and a unit after the number is ignored: 12px
// reads as 12.
double Attribute(const Attributes& attributes, std::string_view name) {
    std::string_view text = attributes.Get(name);
    std::size_t at = 0;
    double value = 0;
    return ReadNumber(text, at, value) ? value : 0;
}

// Works in the element's own units, before any transform. A name not handled here, such as g or
// svg, gives an empty box, which tells Paint that there is nothing to measure.
Geometry ShapeGeometry(std::string_view element, const Attributes& attributes) {
    Geometry g;
    auto get = [&attributes](std::string_view name) { return Attribute(attributes, name); };
    if (element == "path") return PathGeometry(attributes.Get("d"));
    if (element == "rect") {
        const double x = get("x"), y = get("y"), w = std::abs(get("width")), h = std::abs(get("height"));
        g.Add(x, y);
        g.Add(x + w, y + h);
        g.length = 2 * (w + h);
    } else if (element == "circle" || element == "ellipse") {
        const double rx = std::abs(get(element == "circle" ? "r" : "rx"));
        const double ry = element == "circle" ? rx : std::abs(get("ry"));
        g.Add(get("cx") - rx, get("cy") - ry);
        g.Add(get("cx") + rx, get("cy") + ry);
        // Taken as a circle of the longer radius, which is never shorter than the ellipse: radii
        // 10 and 5 give 62.8, where the real outline is about 48.4.
        g.length = 2 * Pi * std::max(rx, ry);
    } else if (element == "line") {
        g.Add(get("x1"), get("y1"));
        g.Add(get("x2"), get("y2"));
        g.length = std::hypot(get("x2") - get("x1"), get("y2") - get("y1"));
    } else if (element == "polyline" || element == "polygon") {
        std::vector<double> p = Numbers(attributes.Get("points"));
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
            if (i >= 2) g.length += std::hypot(p[i] - p[i - 2], p[i + 1] - p[i - 1]);
            g.Add(p[i], p[i + 1]);
        }
        // Only a polygon closes itself: the points 0 0, 4 0, 4 3 measure 7 as a polyline and 12 as
        // a polygon.
        if (element == "polygon" && p.size() >= 4)
            g.length += std::hypot(p[0] - p[p.size() - 2], p[1] - p.back());
    }
    return g;
}

// The drawing's units per picture pixel: the root's viewBox (else its width and height) fitted to the
// asked size, as the rasteriser fits it.
double PixelsPerUnit(const Attributes& root, int width, int height) {
    std::vector<double> box = Numbers(root.Get("viewBox"));
    double w = box.size() >= 4 ? box[2] : Attribute(root, "width");
    double h = box.size() >= 4 ? box[3] : Attribute(root, "height");
    if (!(w > 0) || !(h > 0)) return std::max(width, height);  // unknown: as if one unit filled the picture
    // The larger ratio keeps the estimate high: a 100 by 50 viewBox at 200 by 200 pixels gives 4,
    // not 2.
    return std::max(width / w, height / h);
}

// Serves a single walk, since estimate keeps adding up and is not reset.
class Walker {
  public:
    Walker(int w, int h) : width(w), height(h) {}

    SvgWork::Estimate Walk(std::string_view svg) {
        std::vector<Inherited> stack;
        std::size_t at = 0;
        while ((at = svg.find('<', at)) != std::string_view::npos) {
            // Tested before the plain "<!" case, because a comment may hold a '>' that would end
            // the skip too early.
            if (svg.substr(at, 4) == "<!--") {
                at = Skip(svg, at, "-->");
            } else if (svg.substr(at, 2) == "<?" || svg.substr(at, 2) == "<!") {
                at = Skip(svg, at, ">");
            } else if (svg.substr(at, 2) == "</") {
                // The root's entry stays, so surplus closing tags cannot make the next element
                // pass for the root and have its style start afresh.
                if (stack.size() > 1) stack.pop_back();
                at = Skip(svg, at, ">");
            } else {
                std::size_t end = TagEnd(svg, at);
                std::string_view tag = svg.substr(at + 1, end - at - 1);
                // The slash has to come off before the name is read, or <g/> would be named "g/".
                // Such an element has no closing tag, so it must not be pushed either.
                const bool selfClosing = !tag.empty() && tag.back() == '/';
                if (selfClosing) tag.remove_suffix(1);
                std::size_t nameEnd = 0;
                while (nameEnd < tag.size() && !IsSpace(tag[nameEnd])) ++nameEnd;
                std::string_view element = tag.substr(0, nameEnd);
                Attributes attributes{tag.substr(nameEnd)};
                // A copy, so what one element changes does not reach its siblings.
                Inherited style = stack.empty() ? Inherited{} : stack.back();
                // The first element met is taken for the root, whatever its name. Its scale goes
                // in before TakeStyle, so the root's own transform ends up inside it.
                if (stack.empty()) {
                    const double scale = PixelsPerUnit(attributes, width, height);
                    style.transform = {scale, 0, 0, scale, 0, 0};
                }
                TakeStyle(attributes, style);
                // Shapes are measured wherever they stand, so those inside defs add to the
                // estimate as well.
                Paint(element, attributes, style);
                if (!selfClosing && stack.size() < MaxDepth) stack.push_back(style);
                at = end + 1;
            }
            if (at == std::string_view::npos || at >= svg.size()) break;
        }
        return estimate;
    }

  private:
    static std::size_t Skip(std::string_view svg, std::size_t at, std::string_view until) {
        // Without the closing mark the rest of the text is passed over, which ends the walk.
        std::size_t end = svg.find(until, at);
        return end == std::string_view::npos ? svg.size() : end + until.size();
    }

    // The '>' that closes the tag, past quoted values that may hold one.
    static std::size_t TagEnd(std::string_view svg, std::size_t at) {
        // Remembers which kind of quote is open, so an apostrophe inside double quotes closes
        // nothing.
        char quote = 0;
        for (std::size_t i = at + 1; i < svg.size(); ++i) {
            if (quote) {
                if (svg[i] == quote) quote = 0;
            } else if (svg[i] == '"' || svg[i] == '\'') {
                quote = svg[i];
            } else if (svg[i] == '>') {
                return i;
            }
        }
        return svg.size();
    }

    void Paint(std::string_view element, const Attributes& attributes, const Inherited& style) {
        // A shape with neither fill nor stroke leaves no pixels and no dashes, so its geometry is
        // not even read.
        if (!style.fill && !style.stroke) return;
        Geometry g = ShapeGeometry(element, attributes);
        if (g.empty()) return;
        const double stretch = style.transform.Stretch();
        // The box in picture pixels: its corners carried over, widened by the stroke, cut to the picture.
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        // All four corners are needed once a transform turns the box: a unit square turned by 45
        // degrees is 1.41 wide, yet its corners (0, 0) and (1, 1) alone would give a width of 0.
        for (auto [x, y] :
             {std::pair{g.minX, g.minY}, {g.maxX, g.minY}, {g.minX, g.maxY}, {g.maxX, g.maxY}}) {
            double px, py;
            style.transform.Apply(x, y, px, py);
            minX = std::min(minX, px);
            minY = std::min(minY, py);
            maxX = std::max(maxX, px);
            maxY = std::max(maxY, py);
        }
        if (style.stroke) {
            // Half the stroke lies on each side of the outline, scaled by the largest stretch,
            // with one pixel to spare: width 4 at stretch 3 widens the box by 7 on each side.
            const double half = style.strokeWidth * stretch / 2 + 1;
            minX -= half;
            minY -= half;
            maxX += half;
            maxY += half;
        }
        // In a picture 100 wide, a box from -20 to 50 counts 50. One from 120 to 150 counts 0,
        // which the sum below raises to 1, so a shape outside the picture still costs a little.
        const double w = std::clamp(maxX, 0.0, double(width)) - std::clamp(minX, 0.0, double(width));
        const double h = std::clamp(maxY, 0.0, double(height)) - std::clamp(minY, 0.0, double(height));
        // A box that is no number (a transform of infinities) is taken as the whole picture.
        estimate.boxPixels += std::isfinite(w) && std::isfinite(h) ? std::max(w, 1.0) * std::max(h, 1.0)
                                                                   : double(width) * height;
        if (style.stroke && style.period > 0) {
            // Under an even scale the stretch and the mean cancel out: 120 units with a period of
            // 3 give 40. Under scale(3 1) the stretch is 3 and the mean 2, so the same line gives
            // 60.
            const double period = style.period * style.transform.MeanScale();
            // Kept in the shape's own units, before its transform, so the refusal shows the figure
            // as the drawing's text has it. 0 stands for none met yet, so the first period
            // replaces it.
            estimate.smallestPeriod =
                estimate.smallestPeriod == 0 ? style.period : std::min(estimate.smallestPeriod, style.period);
            // A pattern too short to see still makes its dashes: the rasteriser walks every one.
            const double dashes = period > 0 ? g.length * stretch / period : INFINITY;
            // Infinity divided by infinity is no number; counted as infinity, it keeps the sum
            // comparable and over the bound.
            estimate.dashes += std::isnan(dashes) ? INFINITY : dashes;
        }
    }

    int width, height;
    SvgWork::Estimate estimate;
};

// Three significant digits, so 20000 reads 2e+04. The longest result fits the buffer with room
// left.
std::string Short(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

}  // namespace

// Sizes below 1 are raised to 1, which keeps the clamps in Paint in order and gives the picture an
// area.
SvgWork::Estimate SvgWork::Of(std::string_view svg, int width, int height) {
    return Walker(std::max(width, 1), std::max(height, 1)).Walk(svg);
}

std::string SvgWork::Refusal(std::string_view svg, int width, int height) {
    Estimate e = Of(svg, width, height);
    // Written as "not within the bound" so that a figure that is no number is refused too. The
    // dashes come first, and only the first bound broken is reported.
    if (!(e.dashes <= MaxDashes))
        return "its dash patterns (the shortest " + Short(e.smallestPeriod) + " long) make about " +
               Short(e.dashes) + " dashes, more than " + Short(MaxDashes);
    if (!(e.boxPixels <= MaxBoxPixels)) {
        // The size is raised to 1 here again, as in Of, against dividing by zero, and multiplied
        // as a double so that large sides cannot overflow an int. At 1080 by 1920 a picture has
        // 2,073,600 pixels, so 31 shapes over all of it pass the bound.
        const double pictures = e.boxPixels / (std::max(width, 1) * double(std::max(height, 1)));
        return "its shapes cover about " + Short(e.boxPixels) + " pixels (the picture " + Short(pictures) +
               " times over), more than " + Short(MaxBoxPixels);
    }
    return {};
}

}  // namespace engine
