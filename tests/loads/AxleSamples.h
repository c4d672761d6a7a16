#pragma once

#include "loads/AxleLoads.h"

namespace loads::samples {

// a 9 m deck with 1 m footways
inline const DeckEdges kDeck{4.5, -3.5, 3.5};

/** Load Model 1's tandems on that deck: three lanes of 300, 200 and 100 kN axles, the first wheel
 *  2,5 m left of the axis. */
inline AxleInput lm1() {
    AxleInput in;
    in.ec = 0.09;
    in.ed = 0.5;
    in.Les = 2;
    in.Lr = 0.4;
    in.e = -2.5;
    in.P1 = 300;
    in.e1 = 1;
    in.P2 = 200;
    in.e2 = 1;
    in.P3 = 100;
    return in;
}

} // namespace loads::samples
