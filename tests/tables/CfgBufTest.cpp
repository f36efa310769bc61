// The byte encoding: compact integers, floats, bools, strings, list counts, and the
// errors a short or malformed file raises.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tables/CfgBuf.h"
#include "tables/CfgError.h"
#include "tables/CfgWriter.h"

namespace cfgs {
namespace {

// Feeds hand-written bytes to the reader and checks both the decoded value and how far the reader
// moved, so a wrong length shows up as well as a wrong number. Other tests send values through the
// writer and back, which ties the two sides to one encoding. The last test covers failures: a
// short or negative value must raise an error that carries the file name given here and the offset
// of the value.
CfgBuf Buf(std::vector<uint8_t> bytes) { return CfgBuf(std::move(bytes), "tbtest"); }

struct CompactCase {
    std::vector<uint8_t> Bytes;
    int32_t Value;
};

TEST(CfgBufTest, CompactIntegersOfEveryLength) {
    // The leading one bits of the first byte give the length, and the payload follows with its
    // high bits first. For {0x80, 0x80} the low six bits of the first byte are 0, so the value is
    // 0 * 256 + 128 = 128.
    const CompactCase cases[] = {
        {{0x00}, 0},
        {{0x7F}, 127},
        {{0x80, 0x80}, 128},
        {{0xBF, 0xFF}, 16383},
        {{0xC0, 0x40, 0x00}, 16384},
        {{0xE0, 0x20, 0x00, 0x00}, 2097152},
        {{0xEF, 0xFF, 0xFF, 0xFF}, 0x0FFFFFFF},
        {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0xF0, 0x80, 0x00, 0x00, 0x00}, std::numeric_limits<int32_t>::min()},
        // The low bits of a 5-byte form's first byte are ignored.
        {{0xF7, 0x00, 0x00, 0x00, 0x05}, 5},
        // A reader accepts longer forms than needed.
        {{0x80, 0x05}, 5},
        {{0xC0, 0x00, 0x7F}, 127},
    };
    for (const auto& c : cases) {
        CfgBuf buf = Buf(c.Bytes);
        EXPECT_EQ(buf.ReadInt(), c.Value) << "first byte " << int(c.Bytes[0]);
        EXPECT_EQ(buf.Remaining(), 0u);
    }
}

TEST(CfgBufTest, WriterUsesTheShortestFormAndReadsBack) {
    // The pairs sit on both sides of each limit: 7, 14, 21 and 28 payload bits. A negative number
    // has its top bit set, so it takes the 5-byte form.
    const std::pair<int32_t, size_t> cases[] = {
        {0, 1}, {127, 1}, {128, 2}, {16383, 2}, {16384, 3}, {2097151, 3}, {2097152, 4},
        {0x0FFFFFFF, 4}, {0x10000000, 5}, {std::numeric_limits<int32_t>::max(), 5}, {-1, 5},
        {std::numeric_limits<int32_t>::min(), 5},
    };
    for (auto [value, length] : cases) {
        CfgWriter w;
        w.WriteInt(value);
        EXPECT_EQ(w.Bytes().size(), length) << value;
        CfgBuf buf = Buf(w.Take());
        EXPECT_EQ(buf.ReadInt(), value);
    }
}

TEST(CfgBufTest, FloatsAreLittleEndianBinary32) {
    // Read from the last byte back, the first four bytes are 0x3FC00000, which is 1.5.
    CfgBuf buf = Buf({0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x80, 0xBF});
    EXPECT_EQ(buf.ReadFloat(), 1.5f);
    EXPECT_EQ(buf.ReadFloat(), -1.0f);
    CfgWriter w;
    w.WriteFloat(0.1f);
    EXPECT_EQ(Buf(w.Take()).ReadFloat(), 0.1f);
}

TEST(CfgBufTest, AnyNonZeroBoolByteIsTrue) {
    CfgBuf buf = Buf({0x00, 0x01, 0x02, 0xFF});
    EXPECT_FALSE(buf.ReadBool());
    EXPECT_TRUE(buf.ReadBool());
    EXPECT_TRUE(buf.ReadBool());
    EXPECT_TRUE(buf.ReadBool());
}

TEST(CfgBufTest, StringsOfLengthZeroOrLessAreEmpty) {
    // "" ; length -1 (5-byte form) ; "ab" ; a UTF-8 text
    CfgBuf buf = Buf({0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 'a', 'b', 0x03, 0xE9, 0x87, 0x91});
    // The second read consumes the five bytes of the -1 and nothing more; otherwise "ab" would be
    // read from the wrong place.
    EXPECT_EQ(buf.ReadString(), "");
    EXPECT_EQ(buf.ReadString(), "");
    EXPECT_EQ(buf.ReadString(), "ab");
    EXPECT_EQ(buf.ReadString(), "金");
    EXPECT_EQ(buf.Remaining(), 0u);
}

TEST(CfgBufTest, ListCountsAreClampedToTheUnreadBytes) {
    // 0x83 0xE8 is 3 * 256 + 232 = 1000, but three bytes are left after the count, so the result
    // is 3.
    CfgBuf buf = Buf({0x83, 0xE8, 1, 2, 3});  // 1000, then 3 bytes
    EXPECT_EQ(buf.ReadSize(), 3);
    CfgBuf huge = Buf({0xF0, 0x7F, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(huge.ReadSize(), 0);
}

// Every read that runs past the end, and a negative list count, raises a CfgError
// naming the file and the offset where the value began.
TEST(CfgBufTest, ShortOrMalformedValuesRaiseWithTheirOffset) {
    struct Case {
        std::vector<uint8_t> Bytes;
        std::function<void(CfgBuf&)> Read;
        size_t Offset;
    };
    // In the second case the first integer takes byte 0 and the next starts at byte 1 but lacks
    // its third byte, so the offset is 1, not the end of the data. The last case shows that -2 is
    // an error as a list count, although a string accepts a negative length.
    const Case cases[] = {
        {{}, [](CfgBuf& b) { b.ReadInt(); }, 0},
        {{0x01, 0xC0, 0x01}, [](CfgBuf& b) { b.ReadInt(); b.ReadInt(); }, 1},
        {{0xF0, 0, 0, 0}, [](CfgBuf& b) { b.ReadInt(); }, 0},
        {{0x00, 0x00, 0x80}, [](CfgBuf& b) { b.ReadBool(); b.ReadFloat(); }, 1},
        {{}, [](CfgBuf& b) { b.ReadBool(); }, 0},
        {{0x05, 'a', 'b'}, [](CfgBuf& b) { b.ReadString(); }, 0},
        {{0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFE}, [](CfgBuf& b) { b.ReadInt(); b.ReadSize(); }, 1},
    };
    for (const auto& c : cases) {
        CfgBuf buf = Buf(c.Bytes);
        try {
            c.Read(buf);
            ADD_FAILURE() << "no error for a file of " << c.Bytes.size() << " bytes";
        } catch (const CfgError& e) {
            EXPECT_EQ(e.File(), "tbtest");
            EXPECT_EQ(e.Offset(), c.Offset) << e.what();
            EXPECT_NE(std::string(e.what()).find("tbtest: byte " + std::to_string(c.Offset)), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace cfgs
