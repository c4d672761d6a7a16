#include "ui/xls/SheetName.h"

#include <gtest/gtest.h>

TEST(SheetName, Placeholder) { EXPECT_EQ(xls::sanitizeSheetName("a"), "a"); }
