// The discovery's model filter and duplicate removal (no sockets involved).
#include "RecordKit.h"
#include "device/SearchDevice.h"
#include "device/UtilMethod.h"

#include <gtest/gtest.h>

namespace {
TZarvoReply withModel(const QByteArray& model)
{
    return RecorderRecord().model(model);
}

TZarvoReply withMac(const char* mac, std::uint8_t version)
{
    return RecorderRecord().mac(QString::fromLatin1(mac)).protocolLowByte(version);
}
} // namespace

TEST(SearchDevice, ModelFilter)
{
    struct Case {
        QByteArray model;
        bool matches;
    };
    const Case cases[] = {
        {"HVQ-540L", true},
        {"NVR HVQ-540L v2", true},
        {"hvq-540l", false},
        {"HVQ-540", false},
        {"HVQ-540L\xc3\xa9", false},            // not pure ASCII
        {QByteArray(24, 'x') + "HVQ-540L", true}, // fills all 32 bytes
        {QByteArray(25, 'x') + "HVQ-540L", false}, // the filter would only match past the field
        {"", false},
    };
    for (const Case& c : cases) {
        TZarvoReply r = withModel(c.model);
        // Text right behind the model must never be read as part of it.
        TZarvoReply::setText(r.devFirmware(), "HVQ-540L");
        EXPECT_EQ(SearchDevice::modelMatches(r, "HVQ-540L"), c.matches) << c.model.constData();
    }
}

TEST(SearchDevice, DuplicatesAreDroppedByMacFirstWins)
{
    const SearchDevice::ReplyList replies = {
        withMac("00:11:22:33:44:55", 3), withMac("00:11:22:33:44:66", 1), withMac("00:11:22:33:44:55", 1),
        withMac("00:11:22:33:44:66", 3), withMac("00:11:22:33:44:77", 1)};
    const auto kept = SearchDevice::filterTheIdenticalNVR(replies);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], replies[0]);
    EXPECT_EQ(kept[1], replies[1]);
    EXPECT_EQ(kept[2], replies[4]);
}

// A flood of replies keeps one record per MAC, the first one heard, and no more than
// kMaxRecorders recorders. A recorder answering both probes keeps the generation it answered
// first.
TEST(SearchDevice, KeptRepliesAreOnePerMacFirstWinsAndBounded)
{
    SearchDevice::ReplyList list;
    EXPECT_TRUE(SearchDevice::keepReply(list, withMac("00:11:22:33:44:55", 3)));
    EXPECT_TRUE(SearchDevice::keepReply(list, withMac("00:11:22:33:44:66", 1)));
    for (int i = 0; i < 10000; ++i)
        EXPECT_TRUE(SearchDevice::keepReply(list, withMac("00:11:22:33:44:55", std::uint8_t(i % 200))));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], withMac("00:11:22:33:44:55", 3));
    EXPECT_TRUE(list[0].isGeneration15());
    EXPECT_EQ(list[1], withMac("00:11:22:33:44:66", 1));

    auto mac = [](int i) {
        TZarvoReply r;
        r.devMac()[0] = 0x02;
        r.devMac()[4] = std::uint8_t(i >> 8);
        r.devMac()[5] = std::uint8_t(i);
        return r;
    };
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(SearchDevice::keepReply(list, mac(i)), i < int(SearchDevice::kMaxRecorders) - 2) << i;
    ASSERT_EQ(list.size(), SearchDevice::kMaxRecorders);
    EXPECT_EQ(list.back(), mac(int(SearchDevice::kMaxRecorders) - 3));
    // A recorder already kept is still heard once the list is full, and keeps its first record.
    EXPECT_TRUE(SearchDevice::keepReply(list, withMac("00:11:22:33:44:66", 7)));
    EXPECT_EQ(list[1], withMac("00:11:22:33:44:66", 1));
    EXPECT_EQ(list.size(), SearchDevice::kMaxRecorders);
    EXPECT_EQ(SearchDevice::filterTheIdenticalNVR(list), list);
}
