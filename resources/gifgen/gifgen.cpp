// gifgen: assembles rendered PNG frames into a looping animated GIF. Run by the build; not shipped.
//
//   gifgen --delay CS -o OUT.gif FRAME.png [FRAME.png...]
//
// Every frame covers the whole picture and is shown for CS hundredths of a second on a cleared
// screen (disposal "background"); the animation loops for ever. A pixel at least half opaque keeps
// its colour exactly, a pixel less than half opaque is transparent (GIF has no partial opacity).
// When all the frames together have at most 255 colours they share one colour table; otherwise
// each frame carries its own, and a frame of more than 255 colours is drawn in 255 found by a
// median cut, without dithering (no noise on flat areas).
//
// Plain C++ on libpng's simplified reader: it compiles in a fraction of the time Qt's headers take.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kTransparent = 0xFFFFFFFFu; // no RGB colour has its top byte set
constexpr int kMaxColours = 255; // one table entry stays free for the transparent pixels

struct Frame {
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, or kTransparent
};

// The colour table of one or more frames: the colours, and each colour's entry.
struct Palette {
    std::vector<std::uint32_t> colours;
    std::unordered_map<std::uint32_t, std::uint8_t> index;

    int transparentIndex() const { return int(colours.size()); }
    // Bits per entry: the table holds 2^bits entries (at least 4, GIF's smallest code size).
    int bits() const
    {
        int b = 2;
        while ((1 << b) < int(colours.size()) + 1)
            ++b;
        return b;
    }
};

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

bool readFrame(const char* path, Size& size, Frame& out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "gifgen: cannot read %s: %s\n", path, image.message);
        return false;
    }
    if (size.width == 0) {
        size = {image.width, image.height};
        if (size.width > 0xFFFF || size.height > 0xFFFF) {
            std::fprintf(stderr, "gifgen: %s is too large for GIF\n", path);
            png_image_free(&image);
            return false;
        }
    }
    if (image.width != size.width || image.height != size.height) {
        std::fprintf(stderr, "gifgen: %s is %ux%u, the first frame %ux%u\n", path, image.width, image.height,
                     size.width, size.height);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA; // straight (not premultiplied) 8-bit samples
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "gifgen: cannot read %s: %s\n", path, image.message);
        return false;
    }
    out.pixels.reserve(rgba.size() / 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        out.pixels.push_back(rgba[i + 3] >= 128 ? (std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2])
                                                : kTransparent);
    return true;
}

// Counts the opaque colours of the given frames.
std::unordered_map<std::uint32_t, std::size_t> histogram(const std::vector<const Frame*>& frames)
{
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (const Frame* f : frames)
        for (std::uint32_t p : f->pixels)
            if (p != kTransparent)
                ++counts[p];
    return counts;
}

int channel(std::uint32_t colour, int c) { return int((colour >> (16 - 8 * c)) & 0xFF); }

// The colour table for the given colours: each colour its own entry when they fit; otherwise a
// median cut (the box of colours with the widest spread is split at its pixel median along that
// channel until there are as many boxes as entries), each box drawn in its pixels' mean colour.
Palette makePalette(const std::unordered_map<std::uint32_t, std::size_t>& counts)
{
    using Entry = std::pair<std::uint32_t, std::size_t>; // colour, pixels
    std::vector<Entry> colours(counts.begin(), counts.end());
    std::sort(colours.begin(), colours.end()); // the output does not depend on hashing
    Palette p;
    if (colours.size() <= std::size_t(kMaxColours)) {
        for (const Entry& e : colours) {
            p.index.emplace(e.first, std::uint8_t(p.colours.size()));
            p.colours.push_back(e.first);
        }
        return p;
    }
    struct Box {
        std::size_t begin, end; // a range of colours
        int spread = 0, axis = 0;
    };
    const auto measure = [&colours](Box& box) {
        box.spread = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, channel(colours[i].first, c));
                hi = std::max(hi, channel(colours[i].first, c));
            }
            if (hi - lo > box.spread) {
                box.spread = hi - lo;
                box.axis = c;
            }
        }
    };
    std::vector<Box> boxes{{0, colours.size()}};
    measure(boxes.front());
    while (boxes.size() < std::size_t(kMaxColours)) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& a, const Box& b) { return a.spread < b.spread; });
        if (widest->spread <= 0)
            break;
        Box box = *widest;
        std::sort(colours.begin() + std::ptrdiff_t(box.begin), colours.begin() + std::ptrdiff_t(box.end),
                  [axis = box.axis](const Entry& a, const Entry& b) {
                      return channel(a.first, axis) != channel(b.first, axis)
                          ? channel(a.first, axis) < channel(b.first, axis) : a.first < b.first;
                  });
        std::size_t total = 0, below = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += colours[i].second;
        std::size_t cut = box.begin + 1; // both halves keep at least one colour
        for (; cut < box.end - 1; ++cut) {
            below += colours[cut - 1].second;
            if (2 * below >= total)
                break;
        }
        Box upper{cut, box.end};
        widest->end = cut;
        measure(*widest);
        measure(upper);
        boxes.push_back(upper);
    }
    for (const Box& box : boxes) {
        std::size_t pixels = 0, sum[3] = {0, 0, 0};
        for (std::size_t i = box.begin; i < box.end; ++i) {
            pixels += colours[i].second;
            for (int c = 0; c < 3; ++c)
                sum[c] += std::size_t(channel(colours[i].first, c)) * colours[i].second;
        }
        std::uint32_t mean = 0;
        for (int c = 0; c < 3; ++c)
            mean = mean << 8 | std::uint32_t((sum[c] + pixels / 2) / pixels);
        for (std::size_t i = box.begin; i < box.end; ++i)
            p.index.emplace(colours[i].first, std::uint8_t(p.colours.size()));
        p.colours.push_back(mean);
    }
    return p;
}

void put16(std::string& out, int v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void putTable(std::string& out, const Palette& p)
{
    for (int i = 0; i < (1 << p.bits()); ++i) {
        const std::uint32_t c = i < int(p.colours.size()) ? p.colours[std::size_t(i)] : 0;
        out.push_back(char((c >> 16) & 0xFF));
        out.push_back(char((c >> 8) & 0xFF));
        out.push_back(char(c & 0xFF));
    }
}

// GIF's variable-width LZW: codes of minBits + 1 bits growing to 12, a clear code first and
// whenever the 4096-entry table is full, packed least significant bit first into sub-blocks of at
// most 255 bytes.
class LzwWriter {
public:
    LzwWriter(std::string& out, int minBits)
        : m_out(out), m_minBits(minBits), m_clear(1 << minBits), m_table(std::size_t(kMaxCode + 1) << 8)
    {
        m_out.push_back(char(minBits));
        reset();
        putCode(m_clear);
    }

    void write(const std::vector<std::uint8_t>& indices)
    {
        if (indices.empty())
            return;
        int prefix = indices[0];
        for (std::size_t i = 1; i < indices.size(); ++i) {
            const std::size_t key = (std::size_t(prefix) << 8) | indices[i];
            if (m_table[key] != 0) {
                prefix = m_table[key];
                continue;
            }
            putCode(prefix);
            if (m_next >= kMaxCode) {
                putCode(m_clear);
                reset();
            } else {
                m_table[key] = std::uint16_t(m_next++);
            }
            prefix = indices[i];
        }
        putCode(prefix);
    }

    void finish()
    {
        putCode(m_clear + 1); // end of information
        if (m_bitCount > 0)
            pushByte(std::uint8_t(m_bits));
        flushBlock();
        m_out.push_back('\0');
    }

private:
    static constexpr int kMaxCode = 4095;

    void reset()
    {
        std::fill(m_table.begin(), m_table.end(), std::uint16_t(0));
        m_next = m_clear + 2;
        m_width = m_minBits + 1;
    }

    void putCode(int code)
    {
        m_bits |= std::uint32_t(code) << m_bitCount;
        m_bitCount += m_width;
        while (m_bitCount >= 8) {
            pushByte(std::uint8_t(m_bits & 0xFF));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
        // The reader widens its codes once the table has grown past what the width can name.
        if (m_next >= (1 << m_width) && m_width < 12)
            ++m_width;
    }

    void pushByte(std::uint8_t b)
    {
        m_block.push_back(char(b));
        if (m_block.size() == 255)
            flushBlock();
    }

    void flushBlock()
    {
        if (m_block.empty())
            return;
        m_out.push_back(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    std::string& m_out;
    const int m_minBits;
    const int m_clear;
    std::vector<std::uint16_t> m_table; // (prefix code << 8 | next index) -> code; 0: none
    int m_next = 0;
    int m_width = 0;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
    std::string m_block;
};

std::string encode(const Size& size, int delay, const std::vector<Frame>& frames)
{
    std::vector<const Frame*> all;
    for (const Frame& f : frames)
        all.push_back(&f);
    const auto counts = histogram(all);
    const bool shared = counts.size() <= std::size_t(kMaxColours);
    const Palette global = shared ? makePalette(counts) : Palette{};

    std::string out = "GIF89a";
    put16(out, int(size.width));
    put16(out, int(size.height));
    if (shared) {
        // A global table of 2^bits entries, 8 bits per primary; the background is transparent.
        out.push_back(char(0xF0 | (global.bits() - 1)));
        out.push_back(char(global.transparentIndex()));
    } else {
        out.push_back(char(0x70));
        out.push_back('\0');
    }
    out.push_back('\0'); // square pixels
    if (shared)
        putTable(out, global);
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    put16(out, 0);
    out.push_back('\0');

    for (const Frame& f : frames) {
        const Palette local = shared ? Palette{} : makePalette(histogram({&f}));
        const Palette& p = shared ? global : local;
        // Graphic control: restore to the background afterwards, transparent index, delay.
        out.append("\x21\xF9\x04", 3);
        out.push_back(char((2 << 2) | 1));
        put16(out, delay);
        out.push_back(char(p.transparentIndex()));
        out.push_back('\0');
        // The frame covers the whole picture.
        out.push_back('\x2C');
        put16(out, 0);
        put16(out, 0);
        put16(out, int(size.width));
        put16(out, int(size.height));
        out.push_back(char(shared ? 0 : 0x80 | (p.bits() - 1)));
        if (!shared)
            putTable(out, p);
        std::vector<std::uint8_t> indices;
        indices.reserve(f.pixels.size());
        for (std::uint32_t px : f.pixels)
            indices.push_back(px == kTransparent ? std::uint8_t(p.transparentIndex()) : p.index.at(px));
        LzwWriter lzw(out, p.bits());
        lzw.write(indices);
        lzw.finish();
    }
    out.push_back('\x3B');
    return out;
}

int usage()
{
    std::fprintf(stderr, "usage: gifgen --delay CS -o OUT.gif FRAME.png [FRAME.png...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    long delay = 10;
    const char* output = nullptr;
    std::vector<const char*> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (arg == "--delay" && i + 1 < argc) {
            char* end = nullptr;
            delay = std::strtol(argv[++i], &end, 10);
            while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r'))
                ++end;
            if (end == argv[i] || !end || *end != '\0' || delay < 0 || delay > 0xFFFF)
                return usage();
        } else if (arg.empty() || arg[0] == '-') {
            return usage();
        } else {
            inputs.push_back(argv[i]);
        }
    }
    if (!output || inputs.empty())
        return usage();

    Size size;
    std::vector<Frame> frames(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (!readFrame(inputs[i], size, frames[i]))
            return 1;

    const std::string gif = encode(size, int(delay), frames);
    std::FILE* file = std::fopen(output, "wb");
    const bool written = file && std::fwrite(gif.data(), 1, gif.size(), file) == gif.size();
    if (!file || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "gifgen: cannot write %s\n", output);
        return 1;
    }
    return 0;
}
