#pragma once

#include "note/Document.h"
#include "note/PageStyle.h"

#include <vector>

namespace note::layout {

/** A body page: its drawing steps, in order. */
struct Page {
    std::vector<Op> ops;
};

/** The sections set on body pages, and the outline's entries (pages counted from 0). */
struct Body {
    std::vector<Page> pages;
    std::vector<OutlineEntry> entries;
};

/**
 * Places the sections one below another on body pages of `g`, numbered from 1, each on a page of
 * its own; a block that does not fit goes to the next page with the heading and text that head it.
 * Measures with `s`, draws nothing.
 */
Body layOutBody(ui::Surface& s, const Geometry& g, const std::vector<Section>& sections);

} // namespace note::layout
