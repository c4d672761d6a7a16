#include "ui/NumberText.h"

#include <gtest/gtest.h>

TEST(NumberText, Placeholder) {
    EXPECT_EQ(ui::generalText(0.2).size(), 3u);
}
