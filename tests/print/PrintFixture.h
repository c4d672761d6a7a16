#pragma once

#include "print/CourbesGuyon.h"
#include "ui/Locale.h"
#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace printtest {

using Op = ui::RecordingSurface::Op;
using Kind = Op::Kind;

/** The window's default deck: 10 m wide, equivalent slab as wide, 1 m cantilevers, θ = 0,5, α = 1. */
inline gmb::ParamGMB defaultDeck() {
    gmb::ParamGMB p;
    p.Ltab = 10;
    p.btab = 5;
    p.LDal = 10;
    p.b = 5;
    p.XEncG = -4;
    p.XEncD = 4;
    p.Intrados = 8;
    p.alpha = 1;
    p.Theta = 0.5;
    p.poisson = 0;
    return p;
}

/** A surface, a deck and the module bound to them; the world window of the default deck. */
struct Page : ::testing::Test {
    gmb::ParamGMB engine = defaultDeck();
    print::PrintSettings settings;
    print::CourbesGuyon c{engine, settings};
    ui::RecordingSurface surface;

    void SetUp() override {
        ui::setDecimalSeparator(',');
        ui::setDateFormat({ui::DateOrder::DayMonthYear, '/'});
        c.InitPrint(surface);
        setWindowX(5.0);
    }
    void setWindowX(double xmax) { c.fenetre.setX(xmax); }
    void setWindowY(double ymin, double ymax) { c.fenetre.setY(ymin, ymax); }
    std::vector<Op> ops(Kind kind) const { return surface.opsOf(kind); }
    std::vector<std::string> texts() const { return surface.texts(); }
    bool hasText(const std::string& t) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
};

} // namespace printtest
