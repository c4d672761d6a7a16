#pragma once

#include "ui/Color.h"
#include "ui/Control.h"

#include <span>
#include <string>
#include <vector>

namespace ui {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

/** A segment from a to b. */
struct Segment {
    Point a, b;
    friend bool operator==(Segment, Segment) = default;
};

/** Device-pixel rectangle from (left, top) to (right, bottom). */
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(Rect, Rect) = default;
};

enum class PenStyle { Solid, Dash, Dot };
enum class BrushStyle { Solid, None };

struct Pen {
    Color color = colors::Black;
    int width = 1; ///< device pixels
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    Color color = colors::White;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

/** Flags of drawText: one horizontal, one vertical, and options. */
enum TextFlags : int {
    AlignLeft = 0,
    AlignHCenter = 1,
    AlignRight = 2,
    AlignTop = 0,
    AlignVCenter = 4,
    AlignBottom = 8,
    SingleLine = 16,
    WordBreak = 32,
};

/** The pages of a document the user asked for, and how the program is to repeat them. Pages count
 *  from 1. */
struct PageSelection {
    int from = 0;           ///< first page wanted; 0: from the first
    int to = 0;             ///< last page wanted; 0: to the last
    int copies = 1;         ///< copies the program draws itself (a printer that makes copies gets 1 here)
    bool collate = true;    ///< copies as whole documents one after the other, else each page repeated
    bool lastFirst = false; ///< pages from the last to the first
    friend bool operator==(const PageSelection&, const PageSelection&) = default;
};

/** What a document says of itself. */
struct DocumentInfo {
    std::string title;         ///< its title (a PDF's properties, a printer's queue)
    std::string suggestedFile; ///< proposed when the user prints to a file without having chosen one
    friend bool operator==(const DocumentInfo&, const DocumentInfo&) = default;
};

/**
 * A print surface in device pixels: a printer, a PDF file, or a recording for tests.
 * Coordinates are measured from the top-left corner of the printable area, x right, y down.
 *
 * The current pen, brush, font and pen position are plain state held here; an implementation reads
 * them when it draws. Rectangles and ellipses are outlined with the pen and filled with the brush
 * (unless its style is None). Texts take the font (with its colour) and are drawn on an opaque
 * background of the brush colour when the brush is solid, on a transparent one otherwise.
 * Font name "" means the surface's default face ("Arial" for the program's pages).
 */
class Surface {
  public:
    virtual ~Surface() = default;

    virtual void beginDoc() = 0;
    virtual void newPage() = 0;
    /** Ends the document; the surface then hands it to the printer or closes the file. */
    virtual void endDoc() = 0;
    /** Drops the document begun: nothing of it is printed, no file is left half-written. By default
     *  the document is ended as it is. */
    virtual void abortDoc() { endDoc(); }
    /** The title and file name of the document (set before beginDoc). */
    const DocumentInfo& documentInfo() const { return info_; }
    void setDocumentInfo(const DocumentInfo& info) { info_ = info; }

    /** Physical page size, device pixels. */
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    /** Distance from the physical page's left (top) edge to the printable area, device pixels. */
    virtual int offsetX() const = 0;
    virtual int offsetY() const = 0;
    /** Printable area, device pixels. */
    virtual int printableWidth() const = 0;
    virtual int printableHeight() const = 0;
    /** Resolution, dots per inch. */
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    /** The pages and copies chosen in the print dialog; every page once by default. */
    virtual PageSelection pageSelection() const { return {}; }

    const Pen& pen() const { return pen_; }
    void setPen(const Pen& pen) { pen_ = pen; }
    void setPenColor(Color color) { pen_.color = color; }
    void setPenWidth(int width) { pen_.width = width; }
    void setPenStyle(PenStyle style) { pen_.style = style; }

    const Brush& brush() const { return brush_; }
    void setBrush(const Brush& brush) { brush_ = brush; }
    void setBrushColor(Color color) { brush_.color = color; }
    void setBrushStyle(BrushStyle style) { brush_.style = style; }

    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    /** Face, size and style; the font colour stays. */
    void setFont(const std::string& name, int sizePt, bool bold = false, bool italic = false,
                 bool underline = false, bool strikeOut = false);
    void setFontColor(Color color) { font_.color = color; }

    /** How far a path may move, in device units, when polyline leaves out the points this device
     *  cannot tell from the path through their neighbours. 0 (the default): every point is drawn, as
     *  a surface that records paths or passes them on to another surface needs. */
    virtual double pathTolerance() const { return 0; }

    const Point& penPos() const { return penPos_; }
    void moveTo(int x, int y) { penPos_ = {x, y}; }
    /** A line from the pen position to (x, y) with the pen; the pen position ends there. */
    void lineTo(int x, int y);
    /** moveTo(x1, y1) then lineTo(x2, y2). */
    void line(int x1, int y1, int x2, int y2);
    /** One path through the points with the pen, set once: moveTo the first, lineTo each next; the pen
     *  position ends at the last. Nothing for an empty list. The points within pathTolerance of the
     *  path are left out (thinnedPath). */
    void polyline(std::span<const Point> points);
    /** Separate segments with the pen, set once (a row of ticks); the pen position ends at the last
     *  segment's end. */
    void segments(std::span<const Segment> segments);

    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    /** An ellipse inscribed in the box (x1, y1)–(x2, y2). */
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    /** One line of text whose top-left corner is (x, y). */
    virtual void textOut(int x, int y, const std::string& text) = 0;
    /** Text laid out in a rectangle with TextFlags. */
    virtual void drawText(const Rect& rect, const std::string& text, int flags) = 0;
    /** Extent of one line of text in the current font, device pixels. */
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;

  protected:
    /** One segment with the current pen. */
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    /** At least two points; by default one drawLine per segment. */
    virtual void drawPolyline(std::span<const Point> points);
    /** By default one drawLine each. */
    virtual void drawSegments(std::span<const Segment> segments);

  private:
    DocumentInfo info_;
    Pen pen_;
    Brush brush_;
    Font font_{"Arial", 10};
    Point penPos_;
};

/**
 * The points of a path worth drawing: its ends, and the points whose removal would move the path by
 * more than `tolerance` (device units); every point left out lies within `tolerance` of the path
 * through the points kept, and a point where the path turns by more than that (a peak, a kink, a
 * reversal) is kept. Repeats of a point are one point (two, for a path that is one point). All the
 * points when the tolerance is not positive.
 */
std::vector<Point> thinnedPath(std::span<const Point> points, double tolerance);

} // namespace ui
