/*
 * Checks the tag, which joins a PLC address as text, its encoded bytes, a value type and a list
 * position, and the read/write tag that adds settings of its own. Equality reads the encoded bytes
 * up to the address length set in the project, so a tag needs its project to be compared.
 * AddToList appends a tag and records its position, and TakeFromList uses that position to fetch
 * the tag back. Positions start at 1, and 65535 marks a tag left out of the list. The remaining
 * tests cover reset, copying and who owns the block of encoded bytes.
 */
#include "model/TVQTag.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "ModelTestSupport.h"
#include "model/TVQAnnunciatorWord.h"
#include "model/TVQProject.h"
#include "model/TVQReadWriteTag.h"

namespace vq {
namespace {

using test::Encoding;
using test::SetAddress;

TEST(TVQTagTest, ValueTypesHaveNamesSizesAndDriverCodes) {
    struct Case {
        std::int32_t type;
        const char* name;
        int size;
        int driverCode;
        int digits;
    };
    // The value types run from 0 to 3. The rows for 4 and -1 pin the answer on either side of that
    // range: an empty name, size 0, driver code -1 and no digits.
    const Case cases[] = {
        {0, "BCD 16", 2, 8, 5},     {1, "Binary 16", 2, 5, 5}, {2, "BCD 32", 4, 9, 8},
        {3, "Binary 32", 4, 6, 10}, {4, "", 0, -1, 0},         {-1, "", 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(TVQTag::ValueTypeName(c.type), c.name);
        EXPECT_EQ(TVQTag::ValueTypeSize(c.type), c.size);
        EXPECT_EQ(TVQTag::DriverDataType(c.type), c.driverCode);
        EXPECT_EQ(TVQTag::MaxDigitPositions(c.type), c.digits);
    }
}

// Tags of a project whose driver encodes addresses in 3 bytes: only those are compared.
class TagEqualityTest : public testing::Test {
protected:
    TagEqualityTest() { project.Attributes().SetEncodedAddressLength(3); }
    TVQProject project;
};

// Two tags with empty addresses are equal whatever their value types. Otherwise the value types
// and the first three encoded bytes must match, and the address text plays no part: D100 and MW7
// with bytes 1, 2, 3 are the same tag, while a block of two bytes never equals one of three.
TEST_F(TagEqualityTest, ComparesValueTypeAndEncodedBytesOnly) {
    struct Side {
        const char* address;
        std::vector<std::uint8_t> encoded;
        std::int32_t valueType;
    };
    struct Case {
        const char* what;
        Side a;
        Side b;
        bool equal;
    };
    const Case cases[] = {
        {"both empty, value types differ", {"", {}, 0}, {"", {}, 3}, true},
        {"texts differ in case, same encoding",
         {"v2000", {1, 2, 3, 4, 5}, 0},
         {"V2000", {1, 2, 3, 4, 5}, 0},
         true},
        {"texts differ entirely, same encoding", {"D100", {1, 2, 3}, 1}, {"MW7", {1, 2, 3}, 1}, true},
        {"difference beyond the address length", {"A", {1, 2, 3, 4}, 0}, {"A", {1, 2, 3, 9}, 0}, true},
        {"difference within the address length", {"A", {1, 2, 3}, 0}, {"A", {1, 2, 4}, 0}, false},
        {"same encoding, value types differ", {"A", {1, 2, 3}, 0}, {"A", {1, 2, 3}, 1}, false},
        {"one empty", {"", {}, 0}, {"A", {}, 0}, false},
        {"one block shorter than the length", {"A", {1, 2}, 0}, {"A", {1, 2, 3}, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVQTag a(&project);
        TVQTag b(&project);
        SetAddress(a, c.a.address, c.a.encoded, c.a.valueType);
        SetAddress(b, c.b.address, c.b.encoded, c.b.valueType);
        // Only one side gets a name, so the rows expected to be equal also show that tag names are
        // not compared.
        a.SetTagName("Tank1");
        // Both orders are tried because equality must be symmetric even where one side is empty or
        // has the shorter block.
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(b == a, c.equal);
    }
}

TEST_F(TagEqualityTest, ReadWriteTagsCompareTheirOwnFieldsButNotTheDefaultMaximum) {
    TVQReadWriteTag base(&project, 9999);
    SetAddress(base, "V2000", {1, 2, 3});
    SetAddress(base.DecimalPointRegister(), "V2001", {1, 2, 4});
    // With the PLC controlling the decimal point, the register counts in the comparison and the
    // fixed decimal point does not. Limits and password protection are still off, so their
    // dependent values are ignored too.
    base.SetPlcDecimalPoint(true);

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the tables capture nothing;
        // each gets the tag to change as its argument.
        void (*change)(TVQReadWriteTag&);
        bool equal;
    };
    const Case cases[] = {
        {"unchanged", [](TVQReadWriteTag&) {}, true},
        {"password protection", [](TVQReadWriteTag& t) { t.SetPasswordProtected(true); }, false},
        // Settings not in use are not kept in the file and so not compared.
        {"fixed decimal point (PLC decimal point)", [](TVQReadWriteTag& t) { t.SetFixedDecimalPoint(2); },
         true},
        {"limits present", [](TVQReadWriteTag& t) { t.SetLimitsPresent(true); }, false},
        {"maximum (no limits)", [](TVQReadWriteTag& t) { t.SetMaximum(100); }, true},
        {"minimum (no limits)", [](TVQReadWriteTag& t) { t.SetMinimum(-1); }, true},
        {"PLC decimal point", [](TVQReadWriteTag& t) { t.SetPlcDecimalPoint(false); }, false},
        {"local password (no protection)", [](TVQReadWriteTag& t) { t.SetLocalPassword(false); }, true},
        {"access type", [](TVQReadWriteTag& t) { t.SetAccessType(1); }, false},
        {"decimal point register",
         [](TVQReadWriteTag& t) {
             SetAddress(t.DecimalPointRegister(), "X", {9, 9, 9});
         },
         false},
        {"address text only", [](TVQReadWriteTag& t) { t.SetAddress("v2000"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row keeps the changes from adding up, so a mismatch comes from
        // that row's one setting.
        TVQReadWriteTag other(base);
        c.change(other);
        EXPECT_EQ(base == other, c.equal);
    }
    // This tag starts with a default maximum of 65535 where base was built with 9999, and after
    // the assignment the two must still be equal.
    TVQReadWriteTag otherDefault(&project, 65535);
    otherDefault = base;
    EXPECT_TRUE(otherDefault == base);

    // The same settings in use are compared.
    TVQReadWriteTag inUse(base);
    // Switching to a fixed decimal point and turning limits and protection on reverses what is in
    // use: the fixed point, maximum, minimum and local password now count, and the decimal point
    // register drops out.
    inUse.SetPlcDecimalPoint(false);
    inUse.SetLimitsPresent(true);
    inUse.SetPasswordProtected(true);
    const Case inUseCases[] = {
        {"fixed decimal point", [](TVQReadWriteTag& t) { t.SetFixedDecimalPoint(2); }, false},
        {"maximum", [](TVQReadWriteTag& t) { t.SetMaximum(100); }, false},
        {"minimum", [](TVQReadWriteTag& t) { t.SetMinimum(-1); }, false},
        {"local password", [](TVQReadWriteTag& t) { t.SetLocalPassword(false); }, false},
        {"decimal point register (fixed point)",
         [](TVQReadWriteTag& t) {
             SetAddress(t.DecimalPointRegister(), "X", {9, 9, 9});
         },
         true},
    };
    for (const Case& c : inUseCases) {
        SCOPED_TRACE(c.what);
        TVQReadWriteTag other(inUse);
        c.change(other);
        EXPECT_EQ(inUse == other, c.equal);
    }
}

TEST(TVQTagListTest, EmptyTagsGetNoPositionAndIndex65535) {
    TVQProject project;
    TVQTagList list;
    TVQTag first(&project);
    TVQTag empty(&project);
    TVQTag second(&project);
    SetAddress(first, "V1", Encoding(1));
    SetAddress(second, "V2", Encoding(2));
    // A leftover position must not survive: AddToList has to replace this 7 with 65535, or the
    // empty tag would later point at some other entry.
    empty.SetListIndex(7);

    first.AddToList(list);
    empty.AddToList(list);
    second.AddToList(list);

    EXPECT_EQ(first.ListIndex(), 1u);
    EXPECT_EQ(empty.ListIndex(), 65535u);
    // The empty tag in between used up no position, so the numbering stays in step with the list:
    // position 2 is list[1].
    EXPECT_EQ(second.ListIndex(), 2u);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Address(), "V1");
    EXPECT_EQ(list[1].Address(), "V2");
}

TEST(TVQTagListTest, TakeFromListOnlyForAnIndexInsideTheList) {
    TVQProject project;
    // Both entries start as copies of one empty tag and are then given separate addresses.
    TVQTagList list(2, TVQTag(&project));
    SetAddress(list[0], "V10", Encoding(10), TVQTag::kBcd32);
    list[0].AddressInfo().SetAccess(1);
    SetAddress(list[1], "V11", Encoding(11));

    struct Case {
        std::uint32_t index;
        const char* address;
    };
    // Position n reads list[n - 1], so 1 gives V10 and 2 gives V11. With two entries, 0, 3 and
    // 65535 lie outside the list and must leave the tag's old address in place.
    const Case cases[] = {{0, "OLD"}, {1, "V10"}, {2, "V11"}, {3, "OLD"}, {65535, "OLD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TVQTag tag(&project);
        tag.SetAddress("OLD");
        tag.SetListIndex(c.index);
        tag.TakeFromList(list);
        EXPECT_EQ(tag.Address(), c.address);
        // The position is kept whether or not an entry was taken, even though the entries in the
        // list carry positions of their own.
        EXPECT_EQ(tag.ListIndex(), c.index);
    }
    // Taking an entry brings more than the text: the value type, the access and the encoded bytes
    // come along, which a comparison of addresses alone would not show.
    TVQTag taken(&project);
    taken.SetListIndex(1);
    taken.TakeFromList(list);
    EXPECT_EQ(taken.ValueType(), TVQTag::kBcd32);
    EXPECT_EQ(taken.AddressInfo().Access(), 1);
    ASSERT_EQ(taken.AddressInfo().EncodedLength(), 5u);
    EXPECT_EQ(taken.AddressInfo().Encoded()[0], 10);
}

TEST(TVQTagListTest, PlcControlledDecimalPointTakesTheNextPosition) {
    TVQProject project;
    TVQTagList list;
    TVQReadWriteTag data1(&project);
    SetAddress(data1, "V2000", Encoding(1));
    SetAddress(data1.DecimalPointRegister(), "V2001", Encoding(2));

    // The decimal point is fixed by default, so the register stays out of the list although it has
    // a valid address.
    data1.AddToList(list);
    EXPECT_EQ(list.size(), 1u) << "a fixed decimal point sends no register";
    EXPECT_EQ(data1.DecimalPointRegister().ListIndex(), 65535u);

    // The list is emptied first because the positions 1 and 2 expected below hold only when the
    // tag is the first one added.
    list.clear();
    data1.SetPlcDecimalPoint(true);
    data1.AddToList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(data1.ListIndex(), 1u);
    EXPECT_EQ(data1.DecimalPointRegister().ListIndex(), 2u);
    EXPECT_EQ(list[1].Address(), "V2001");
}

TEST(TVQTagResetTest, ReadWriteResetRestoresDefaultsAndEmptiesTheRegister) {
    TVQProject project;
    TVQReadWriteTag tag(&project, 9999);
    SetAddress(tag, "V2000", Encoding(1), TVQTag::kBcd32);
    tag.SetTagName("Level");
    tag.SetMaximum(50);
    tag.SetMinimum(-5);
    tag.SetAccessType(1);
    tag.SetLocalPassword(false);
    // The list position is the one value set here that Reset must leave alone.
    tag.SetListIndex(4);
    SetAddress(tag.DecimalPointRegister(), "V2001", Encoding(2), TVQTag::kBinary16);

    tag.Reset();

    EXPECT_TRUE(tag.Address().empty());
    EXPECT_TRUE(tag.TagName().empty());
    EXPECT_EQ(tag.ValueType(), TVQTag::kBcd16);
    EXPECT_FALSE(tag.AddressInfo().HasEncoded());
    EXPECT_EQ(tag.ListIndex(), 4u);
    // The maximum returns to the default given to the constructor, not to zero or to a default
    // shared by all tags.
    EXPECT_EQ(tag.Maximum(), 9999);
    EXPECT_EQ(tag.Minimum(), 0);
    EXPECT_EQ(tag.AccessType(), 0);
    EXPECT_TRUE(tag.LocalPassword());
    EXPECT_TRUE(tag.DecimalPointRegister().Address().empty());
    EXPECT_EQ(tag.DecimalPointRegister().ValueType(), TVQTag::kBcd16);
}

TEST(TVQTagResetTest, AccessTexts) {
    EXPECT_EQ(TVQTag().AccessText(), "R");
    // A read/write tag takes its text from the access type: 0 and 1 have their own texts, and both
    // 2 and the out-of-range 7 give W.
    const std::pair<std::int32_t, const char*> cases[] = {{0, "R/W"}, {1, "R"}, {2, "W"}, {7, "W"}};
    for (const auto& [access, text] : cases) {
        TVQReadWriteTag tag;
        tag.SetAccessType(access);
        EXPECT_EQ(tag.AccessText(), text) << access;
    }
}

TEST(TVQTagCopyTest, CopiesOwnTheirEncodedBytes) {
    TVQProject project;
    auto source = std::make_unique<TVQTag>(&project);
    SetAddress(*source, "V2000", Encoding(7));
    TVQTag copy(*source);
    TVQTag assigned(&project);
    assigned = *source;
    // This compares the pointers, not the bytes: the contents are equal, so only different
    // addresses prove that the copy has a block of its own.
    EXPECT_NE(copy.AddressInfo().Encoded(), source->AddressInfo().Encoded());
    source.reset();  // the copies must not point into the freed source
    ASSERT_EQ(copy.AddressInfo().EncodedLength(), 5u);
    EXPECT_EQ(copy.AddressInfo().Encoded()[0], 7);
    EXPECT_EQ(assigned.AddressInfo().Encoded()[0], 7);
    EXPECT_EQ(assigned.Project(), &project);
}

// A data item 1 or an annunciator word handled as a plain tag would lose its own
// settings: only the named operation does that.
static_assert(!std::is_constructible_v<TVQTag, const TVQReadWriteTag&>);
// Moves are ruled out as well as copies, since a temporary data item would lose its settings in
// the same way.
static_assert(!std::is_constructible_v<TVQTag, TVQReadWriteTag&&>);
static_assert(!std::is_assignable_v<TVQTag&, const TVQReadWriteTag&>);
static_assert(!std::is_assignable_v<TVQTag&, TVQReadWriteTag&&>);
static_assert(!std::is_constructible_v<TVQTag, const TVQAnnunciatorWord&>);
static_assert(!std::is_assignable_v<TVQTag&, const TVQAnnunciatorWord&>);
static_assert(std::is_copy_constructible_v<TVQTag> && std::is_copy_assignable_v<TVQTag>);
// A std::vector that grows moves its elements only if their move constructor cannot throw;
// otherwise it copies them, which here would duplicate every encoded block.
static_assert(std::is_nothrow_move_constructible_v<TVQTag> && std::is_nothrow_move_assignable_v<TVQTag>);

TEST(TVQTagCopyTest, PlainTagIsTheTagPartOfADataItem) {
    TVQProject project;
    TVQReadWriteTag data1(&project);
    SetAddress(data1, "V2000", Encoding(3), TVQTag::kBcd32);
    data1.SetTagName("Level");
    data1.SetListIndex(5);
    data1.SetAccessType(TVQReadWriteTag::kReadOnly);

    // PlainTag returns an independent value: it keeps the address, value type, name, position and
    // project, and holds its own copy of the encoded bytes.
    const TVQTag plain = data1.PlainTag();
    EXPECT_EQ(plain.Address(), "V2000");
    EXPECT_EQ(plain.ValueType(), TVQTag::kBcd32);
    EXPECT_EQ(plain.TagName(), "Level");
    EXPECT_EQ(plain.ListIndex(), 5u);
    EXPECT_EQ(plain.Project(), &project);
    EXPECT_EQ(plain.AccessText(), "R") << "a plain tag's own access text";
    EXPECT_TRUE(plain == data1.PlainTag());
    ASSERT_EQ(plain.AddressInfo().EncodedLength(), 5u);
    EXPECT_NE(plain.AddressInfo().Encoded(), data1.AddressInfo().Encoded());
}

TEST(TVQAddressInfoTest, AdoptTakesTheModulesBlockAndRefusesOversizedOnes) {
    TVQAddressInfo info;
    PLC_ADDRESS_INFO filled{};
    // The block comes from malloc and is not freed in this test, because Adopt takes it over and
    // sets the caller's pointer to null.
    filled.encoded = static_cast<std::uint8_t*>(std::malloc(5));
    std::memcpy(filled.encoded, "\x01\x02\x03\x04\x05", 5);
    filled.access = 1;
    filled.itemCount = 1;
    ASSERT_TRUE(info.Adopt(filled, 5));
    EXPECT_EQ(filled.encoded, nullptr);
    EXPECT_EQ(info.EncodedLength(), 5u);
    EXPECT_EQ(info.Access(), 1);
    EXPECT_EQ(info.ItemCount(), 1);

    PLC_ADDRESS_INFO huge{};
    huge.encoded = static_cast<std::uint8_t*>(std::malloc(2000));
    EXPECT_FALSE(info.Adopt(huge, 2000));
    // The pointer is cleared on refusal too, so in either case the caller has nothing left to free
    // and must not use the block again.
    EXPECT_EQ(huge.encoded, nullptr);
    EXPECT_EQ(info.EncodedLength(), 5u) << "a refused block changes nothing";

    // One byte above the limit is the shortest length that must be refused, and the five bytes
    // adopted earlier have to remain.
    std::vector<std::uint8_t> tooLong(TVQAddressInfo::kMaxEncodedLength + 1, 0);
    EXPECT_FALSE(info.SetEncoded(tooLong.data(), tooLong.size()));
    EXPECT_EQ(info.EncodedLength(), 5u);
    info.Clear();
    EXPECT_FALSE(info.HasEncoded());
}

}  // namespace
}  // namespace vq
