// CoefGMB against a 50-digit evaluation of the same closed forms (tests/engine/reference_gmb.py).
#include "engine/CalculCoefsGUYON.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    double theta, alpha, nu, b;
    bool sattler, tranchant, vye;
    int coef;
    double y, e, value;
    std::string text;
};

std::vector<Row> readReference() {
    std::ifstream in(std::string(ORVANEL_TEST_DIR) + "/gmb_reference.csv");
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::vector<double> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ','))
            f.push_back(std::strtod(cell.c_str(), nullptr));
        if (f.size() != 11) continue;
        rows.push_back({f[0], f[1], f[2], f[3], f[4] != 0, f[5] != 0, f[6] != 0, static_cast<int>(f[7]), f[8],
                        f[9], f[10], line});
    }
    return rows;
}

// Absolute 1e-11 for values of order one, relative for larger ones.
TEST(CoefGMBReference, AgreesWithFiftyDigitsWithin1e11) {
    const std::vector<Row> rows = readReference();
    ASSERT_GT(rows.size(), 3000u);
    double worst = 0;
    std::string worstRow;
    // the values computed, one a line, for comparing two builds (the 32-bit one with the 64-bit one)
    std::ofstream values;
    if (const char* path = std::getenv("ORVANEL_ENGINE_VALUES")) values.open(path);
    for (const Row& r : rows) {
        gmb::ParamGMB p;
        p.Theta = r.theta;
        p.alpha = r.alpha;
        p.poisson = r.nu;
        p.b = r.b;
        p.SATTLER = r.sattler;
        p.TRANCHANTPOUTRE = r.tranchant;
        p.VyeGauche = r.vye;
        const double got = gmb::CoefGMB(p, r.y, r.e, static_cast<std::uint8_t>(r.coef));
        const double err = std::fabs(got - r.value) / std::max(1.0, std::fabs(r.value));
        EXPECT_LE(err, 1e-11) << r.text << "  got " << got;
        if (values.is_open()) values << std::hexfloat << got << '\n';
        if (err > worst) {
            worst = err;
            worstRow = r.text;
        }
    }
    RecordProperty("worst_error", std::to_string(worst));
    std::printf("worst scaled error %.3g at %s\n", worst, worstRow.c_str());
}

// One context per slab, reused over its rows while the flags change under it, as the recalculation
// uses it: bit for bit the free function's values, which are checked against the table above.
TEST(CoefGMBReference, ContextGivesTheFreeFunctionsValuesBitForBit) {
    const std::vector<Row> rows = readReference();
    gmb::ParamGMB p;
    std::optional<gmb::ContexteGMB> ctx;
    int contexts = 0;
    for (const Row& r : rows) {
        if (!ctx || p.Theta != r.theta || p.alpha != r.alpha || p.poisson != r.nu || p.b != r.b ||
            p.SATTLER != r.sattler) {
            p.Theta = r.theta;
            p.alpha = r.alpha;
            p.poisson = r.nu;
            p.b = r.b;
            p.SATTLER = r.sattler;
            ctx.emplace(p);
            ++contexts;
        }
        p.TRANCHANTPOUTRE = r.tranchant;
        p.VyeGauche = r.vye;
        const auto coef = static_cast<std::uint8_t>(r.coef);
        const double fromContext = ctx->CoefGMB(r.y, r.e, coef);
        const double free = gmb::CoefGMB(p, r.y, r.e, coef);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fromContext), std::bit_cast<std::uint64_t>(free))
            << r.text << "  context " << fromContext << " free " << free;
    }
    // the table groups its rows by slab: far fewer contexts than rows
    EXPECT_LT(contexts * 10, static_cast<int>(rows.size()));
}

} // namespace
