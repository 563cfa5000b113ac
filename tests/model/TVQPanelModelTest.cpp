/*
 * Pins down the fixed table that gives each panel model its name, display size, features, value
 * limits and description. All lookups are static and take the model number, so a number outside
 * the table has to produce a harmless answer: zero, false, "NULL" or an empty text, depending on
 * the query.
 */
#include "model/TVQPanelModel.h"

#include <gtest/gtest.h>

#include "model/TVQTag.h"

namespace vq {
namespace {

// One expected row of the table; the fields are in the order in which the loop checks them.
struct ModelLimits {
    std::int32_t model;
    const char* name;
    int lines;
    int textLength;
    int treeDepth;
    int fixedAddresses;
    bool ledButtons;
    bool annunciator;
};

// Models 6, 7 and -1 share the answers for an unknown model. Model 0 differs from them only in its
// name.
TEST(TVQPanelModelTest, LimitsFollowTheModelTable) {
    const ModelLimits rows[] = {
        {0, "NOT CONFIGURED...", 0, 0, 0, 0, false, false},
        {1, "VQ-M1/VQ-M1V", 2, 20, 4, 4, true, false},
        {2, "VQ-M1L", 2, 20, 4, 4, true, false},
        {3, "VQ-M1P/VQ-M1PV", 2, 20, 4, 5, true, true},
        {4, "VQ-M2", 4, 20, 4, 6, true, false},
        {5, "VQ-S1", 1, 16, 1, 1, false, false},
        {6, "NULL", 0, 0, 0, 0, false, false},
        {7, "NULL", 0, 0, 0, 0, false, false},
        {-1, "NULL", 0, 0, 0, 0, false, false},
    };
    for (const ModelLimits& row : rows) {
        SCOPED_TRACE(row.model);
        EXPECT_EQ(TVQPanelModel::Name(row.model), row.name);
        EXPECT_EQ(TVQPanelModel::DisplayLineCount(row.model), row.lines);
        EXPECT_EQ(TVQPanelModel::MessageTextLength(row.model), row.textLength);
        EXPECT_EQ(TVQPanelModel::LocalTreeDepth(row.model), row.treeDepth);
        EXPECT_EQ(TVQPanelModel::FixedPlcAddressCount(row.model), row.fixedAddresses);
        EXPECT_EQ(TVQPanelModel::HasLedButtonSet(row.model), row.ledButtons);
        EXPECT_EQ(TVQPanelModel::HasAnnunciator(row.model), row.annunciator);
        // Compared with the annunciator column because both features belong to model 3 alone. If
        // another model gains just one of them, passwords need a column of their own.
        EXPECT_EQ(TVQPanelModel::HasPasswords(row.model), row.annunciator);
    }
}

// BCD holds one decimal digit in four bits, so 16 bits end at 9999 and 32 bits at 99999999, while
// binary types use the full unsigned range. Model 5 is the exception: its kBinary32 limit is also
// 99999999, the most that eight digits can show. An unknown type or a model without a display
// gives 0.
TEST(TVQPanelModelTest, LargestValueByValueTypeAndModel) {
    struct Case {
        std::int32_t valueType;
        std::int32_t model;
        std::uint32_t max;
    };
    const Case cases[] = {
        {TVQTag::kBcd16, 1, 9999u},
        {TVQTag::kBinary16, 4, 65535u},
        {TVQTag::kBcd32, 3, 99999999u},
        {TVQTag::kBinary32, 1, 4294967295u},
        {TVQTag::kBinary32, 4, 4294967295u},
        {TVQTag::kBcd16, 5, 9999u},
        {TVQTag::kBinary16, 5, 65535u},
        {TVQTag::kBcd32, 5, 99999999u},
        {TVQTag::kBinary32, 5, 99999999u},
        {4, 1, 0u},
        {-1, 5, 0u},
        {TVQTag::kBcd16, 0, 0u},
        {TVQTag::kBinary32, 6, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.valueType << " model " << c.model);
        EXPECT_EQ(TVQPanelModel::MaxValue(c.valueType, c.model), c.max);
    }
}

// The comparison is exact, including double spaces, spelling and line ends, so any tidying of
// these texts makes the test fail.
TEST(TVQPanelModelTest, DescriptionsAreVerbatim) {
    EXPECT_EQ(TVQPanelModel::Description(1),
              "  * 2 x 20 LCD or VFD with 5 user defined  buttons and LED's\n  * Scroll data entry\n"
              "  * Built in Menu System\n  * EMI filtered Power Supply to reduce communication problems\n");
    EXPECT_EQ(TVQPanelModel::Description(2),
              "  * 2 x 20 larger character display with 5 user defined  buttons and LED's\n"
              "  * Scroll data entry\n  * Built in menu system\n"
              "  * EMI filtered Power Supply to reduce communication problems\n");
    EXPECT_EQ(TVQPanelModel::Description(3),
              "  * 2 x 20 LCD or VFD with 5 user defined  buttons and LED's\n"
              "  * Numeric keypad or scroll data entry\n  * Built in menu system\n"
              "  * EMI filtered Power Supply to reduce communication problems\n");
    EXPECT_EQ(TVQPanelModel::Description(4),
              "  * 4 x 20 with 5 user defined  buttons and LED's\n  * Scroll data entry\n"
              "  * Built in menu system\n  * EMI filtered Power Supply to reduce communication problems\n");
    EXPECT_EQ(TVQPanelModel::Description(5),
              "  * 8 digit Set Point Panel with 1 x 16 description for each numeric displayed value\n"
              "  * Scroll keys to enter new values and enter key to send the value to PLC\n"
              "  * EMI filtered Power Supply to reduce the communciation problems\n");
    // Model 6 has a description although its name is "NULL" and its limits are zero. Its last line
    // also has no line feed, unlike those of models 1 to 5.
    EXPECT_EQ(TVQPanelModel::Description(6),
              " * Communication Master for multiple panels\n*  Connects up to 5 VQSeries Scribon panels to "
              "one PLC");
    EXPECT_EQ(TVQPanelModel::Description(0), "");
    EXPECT_EQ(TVQPanelModel::Description(7), "");
}

}  // namespace
}  // namespace vq
