#include "TVQFixedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

TEST(FixedTextTest, CopiesCutsAndZeroFillsWithinTheField) {
    struct Case {
        std::string text;
        std::size_t size;
        std::string stored;
    };
    const Case cases[] = {
        {"Brisco", 64, "Brisco"},
        {"Brisco", 7, "Brisco"},
        {"Brisco", 6, "Brisc"},
        {"Brisco", 1, ""},
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        // One guard byte past the field must stay untouched.
        std::vector<char> field(c.size + 1, '#');
        TVQFixedText::Copy(field.data(), c.size, c.text);
        EXPECT_EQ(std::string(field.data()), c.stored) << c.text << " in " << c.size;
        for (std::size_t i = c.stored.size(); i < c.size; ++i) {
            EXPECT_EQ(field[i], '\0') << i;
        }
        EXPECT_EQ(field[c.size], '#');
    }
}

TEST(FixedTextTest, NothingHappensWithoutAField) {
    TVQFixedText::Copy(nullptr, 10, "text");
    char one = '#';
    TVQFixedText::Copy(&one, 0, "text");
    EXPECT_EQ(one, '#');
}

}  // namespace
}  // namespace vq
