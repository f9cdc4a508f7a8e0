// Checks that spotsOf on a default Input yields exactly three spots.
TEST(Spots, Some) { EXPECT_EQ(spotsOf(Input{}).size(), 3u); }
