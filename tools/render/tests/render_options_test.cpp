/*
 * Checks ParseRenderOptions from three sides: every option read into its field, the defaults left
 * when only the three required options are given, and a list of argument lists that must each
 * fail. The failing cases cover a missing value, text where a number belongs, an unknown option,
 * an image mode other than 0 or 1, a number beyond int, and scales on both sides of 100 to 500.
 */
#include "render_options.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(ParseRenderOptions, ReadsEveryOption) {
    std::string error;
    // The order differs from the usage text, and "-5" passes as a value because it always follows
    // a name.
    const auto options = ParseRenderOptions({"--theme", "t.zelktheme", "--catalog", "c.xml", "--out", "p.png",
                                             "--subtheme", "small", "--size", "600", "--aspect", "-5", "--numx", "5",
                                             "--hover", "3", "--running", "7", "--image-mode", "1",
                                             "--filter", "my note", "--scale", "175"},
                                            error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->themePackage, "t.zelktheme");
    EXPECT_EQ(options->catalog, "c.xml");
    EXPECT_EQ(options->output, "p.png");
    EXPECT_EQ(options->subtheme, "small");
    EXPECT_EQ(options->size, 600);
    EXPECT_EQ(options->aspect, -5);
    EXPECT_EQ(options->numx, 5);
    EXPECT_EQ(options->hover, 3);
    EXPECT_EQ(options->running, 7);
    EXPECT_EQ(options->imageMode, 1);
    EXPECT_EQ(options->filter, "my note");
    EXPECT_EQ(options->scalePercent, 175);
}

TEST(ParseRenderOptions, LeavesUngivenValuesToTheCatalogue) {
    std::string error;
    const auto options = ParseRenderOptions({"--out", "p.png", "--theme", "t", "--catalog", "c"}, error);
    ASSERT_TRUE(options) << error;
    // Unset, these three are later read from the catalogue's settings.
    EXPECT_FALSE(options->size || options->aspect || options->numx);
    EXPECT_EQ(options->hover, -1);
    EXPECT_EQ(options->running, -1);
    EXPECT_EQ(options->imageMode, 0);
    EXPECT_EQ(options->filter, "");
    EXPECT_EQ(options->scalePercent, 100);
}

TEST(ParseRenderOptions, RefusesWhatMakesNoSense) {
    const std::vector<std::vector<std::string>> bad = {
        {"--theme", "t", "--catalog", "c"},                                  // no output
        {"--theme", "t", "--catalog", "c", "--out", "p", "--size"},          // value missing
        {"--theme", "t", "--catalog", "c", "--out", "p", "--size", "wide"},  // not a number
        {"--theme", "t", "--catalog", "c", "--out", "p", "--hover", "3x"},
        {"--theme", "t", "--catalog", "c", "--out", "p", "--colour", "red"},
        {"--theme", "t", "--catalog", "c", "--out", "p", "--image-mode", "2"},
        {"--theme", "t", "--catalog", "c", "--out", "p", "--numx", "99999999999"},
        {"--theme", "t", "--catalog", "c", "--out", "p", "--scale", "99"},   // below 100 %
        {"--theme", "t", "--catalog", "c", "--out", "p", "--scale", "501"},
        {"--theme", "t", "--catalog", "c", "--out", "p", "--scale", "2x"},
    };
    // Each list must be refused with a non-empty error, and args.back() in the failure message
    // names the case.
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseRenderOptions(args, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace zelk
