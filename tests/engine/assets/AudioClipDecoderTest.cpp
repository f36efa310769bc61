/*
 * Checks how AudioClipDecoder reads clip lengths and recognises formats, using WAV and Ogg files
 * put together in memory. Ogg() builds an identification header and wraps it and two dummy packets
 * in pages through Page(), while WAV bytes come from the asset fixture. The tests then compare the
 * lengths with known sample counts, and cut the same files short to see that the length becomes 0.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetFixture.h"
#include "engine/assets/AudioClipDecoder.h"

namespace {

using engine::AudioClipDecoder;

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// One Ogg page header (27 bytes) holding one segment of `packet`.
void Page(std::vector<uint8_t>& b, uint64_t granule, const std::vector<uint8_t>& packet) {
    const char tag[] = "OggS";
    // The array also holds a terminating zero, so exactly four bytes are copied.
    b.insert(b.end(), tag, tag + 4);
    b.push_back(0), b.push_back(0);
    Put32(b, uint32_t(granule)), Put32(b, uint32_t(granule >> 32));
    Put32(b, 1), Put32(b, 0), Put32(b, 0);
    b.push_back(1);
    // One length byte describes the packet, so it must stay below 255 bytes.
    b.push_back(uint8_t(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

std::vector<uint8_t> Ogg(const std::string& head, uint32_t rate, uint64_t lastGranule) {
    std::vector<uint8_t> id(head.begin(), head.end());
    // The first byte tells Vorbis from Opus, whose headers keep the rate at different offsets.
    if (head[0] == '\x01') Put32(id, 0), id.push_back(2), Put32(id, rate);
    else id.push_back(1), id.push_back(2), id.push_back(0), id.push_back(0), Put32(id, rate);
    std::vector<uint8_t> b;
    Page(b, 0, id);
    // The middle page carries half the final position, so a reader stopping there would report 1.5
    // seconds instead of 3.
    Page(b, lastGranule / 2, {1, 2, 3});
    Page(b, lastGranule, {4, 5, 6});
    return b;
}

TEST(AudioClipDecoderTest, ReadsTheLengthOfWavAndOggFiles) {
    EXPECT_FLOAT_EQ(AudioClipDecoder::WavLength(testassets::AssetDir::Wav(4000, 8000)), 0.5f);
    // A chunk before the samples (odd size, padded) is stepped over.
    auto wav = testassets::AssetDir::Wav(8000, 8000);
    std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 36 is where the data chunk starts, after 12 bytes of RIFF header and 24 of format
    // chunk.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    EXPECT_FLOAT_EQ(AudioClipDecoder::WavLength(wav), 1.0f);
    EXPECT_FLOAT_EQ(AudioClipDecoder::OggLength(Ogg(std::string("\x01vorbis", 7), 44100, 44100 * 3)), 3.0f);
    // Opus counts 48 kHz samples whatever rate its header names.
    EXPECT_FLOAT_EQ(AudioClipDecoder::OggLength(Ogg("OpusHead", 16000, 48000 * 2)), 2.0f);
}

TEST(AudioClipDecoderTest, TruncatedHeadersGiveAnUnknownLengthNotACrash) {
    auto wav = testassets::AssetDir::Wav(100, 8000);
    for (size_t cut : {0u, 4u, 12u, 20u, 40u}) {
        std::vector<uint8_t> part(wav.begin(), wav.begin() + cut);
        EXPECT_EQ(AudioClipDecoder::WavLength(part), 0) << cut;
    }
    auto ogg = Ogg(std::string("\x01vorbis", 7), 44100, 1000);
    // 26 is one byte short of a page header, and 40 leaves 12 bytes of the packet, ending just
    // before its rate.
    for (size_t cut : {3u, 26u, 30u, 40u}) {
        std::vector<uint8_t> part(ogg.begin(), ogg.begin() + cut);
        EXPECT_EQ(AudioClipDecoder::OggLength(part), 0) << cut;
    }
    std::string error;
    EXPECT_EQ(AudioClipDecoder::Decode({'R', 'I', 'F', 'F'}, "x", &error), nullptr);
    EXPECT_FALSE(error.empty());
    auto clip = AudioClipDecoder::Decode({'O', 'g', 'g', 'S'}, "y", &error);
    ASSERT_NE(clip, nullptr);  // recognised, length unknown; the backend decides if it plays
    EXPECT_EQ(clip->LengthSeconds, 0);
}

}  // namespace
