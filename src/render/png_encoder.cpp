// Writing pictures as PNG in the fewest bits their colours allow.
#include "render/png_encoding.h"

#include "render/png_deflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Red(std::uint32_t rgb) { return (rgb >> 16) & 0xFF; }
constexpr int Green(std::uint32_t rgb) { return (rgb >> 8) & 0xFF; }
constexpr int Blue(std::uint32_t rgb) { return rgb & 0xFF; }

constexpr unsigned char kGreyscale = 0;
constexpr unsigned char kRgb = 2;
constexpr unsigned char kPalette = 3;

// The distinct colours of a picture, counted, up to a limit: an open-addressed table,
// since a diagram has few colours and many pixels.
class ColourCount {
 public:
  static constexpr std::size_t kLimit = 256;

  // False once a colour beyond the limit turns up.
  bool Add(std::uint32_t rgb, std::uint32_t pixels) {
    std::size_t at = (rgb * 2654435761u) >> (32 - kBits);
    for (;;) {
      Slot& slot = slots_[at];
      if (slot.count != 0 && slot.rgb == rgb) {
        slot.count += pixels;
        return true;
      }
      if (slot.count == 0) {
        if (colours_.size() == kLimit) return false;
        slot = {rgb, pixels};
        colours_.push_back(at);
        return true;
      }
      at = (at + 1) & (kSlots - 1);
    }
  }

  // The colours, the most frequent first, and each one's index in that order.
  std::vector<std::uint32_t> Palette() const {
    std::vector<std::size_t> order = colours_;
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
      return slots_[a].count != slots_[b].count ? slots_[a].count > slots_[b].count
                                                : slots_[a].rgb < slots_[b].rgb;
    });
    std::vector<std::uint32_t> palette;
    for (std::size_t at : order) palette.push_back(slots_[at].rgb);
    return palette;
  }

 private:
  static constexpr int kBits = 10;
  static constexpr std::size_t kSlots = std::size_t{1} << kBits;
  struct Slot {
    std::uint32_t rgb = 0;
    std::uint32_t count = 0;
  };
  std::array<Slot, kSlots> slots_{};
  std::vector<std::size_t> colours_;
};

// The index of a palette colour, by a table of the same kind.
class PaletteIndex {
 public:
  explicit PaletteIndex(const std::vector<std::uint32_t>& palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      std::size_t at = Hash(palette[i]);
      while (used_[at]) at = (at + 1) & (kSlots - 1);
      used_[at] = true;
      rgb_[at] = palette[i];
      index_[at] = static_cast<unsigned char>(i);
    }
  }
  unsigned char operator()(std::uint32_t rgb) const {
    std::size_t at = Hash(rgb);
    while (rgb_[at] != rgb) at = (at + 1) & (kSlots - 1);
    return index_[at];
  }

 private:
  static constexpr int kBits = 10;
  static constexpr std::size_t kSlots = std::size_t{1} << kBits;
  static std::size_t Hash(std::uint32_t rgb) { return (rgb * 2654435761u) >> (32 - kBits); }
  std::array<bool, kSlots> used_{};
  std::array<std::uint32_t, kSlots> rgb_{};
  std::array<unsigned char, kSlots> index_{};
};

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.append(type, 4);
  png += data;
  PutBigEndian(png, PngCrc32(png.data() + start, png.size() - start));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// One row filtered with one of the five filters; bpp is the bytes per pixel (at least 1).
void FilterRow(int filter, const unsigned char* row, const unsigned char* above, std::size_t size,
               std::size_t bpp, unsigned char* out) {
  for (std::size_t i = 0; i < size; ++i) {
    const int x = row[i];
    const int a = i >= bpp ? row[i - bpp] : 0;
    const int b = above != nullptr ? above[i] : 0;
    const int c = i >= bpp && above != nullptr ? above[i - bpp] : 0;
    int predicted = 0;
    switch (filter) {
      case 1: predicted = a; break;
      case 2: predicted = b; break;
      case 3: predicted = (a + b) / 2; break;
      case 4: predicted = Paeth(a, b, c); break;
      default: break;
    }
    out[i] = static_cast<unsigned char>(x - predicted);
  }
}

// The rows filtered one by one, from rows stored with a filter byte of none before each:
// each row with the filter whose output has the smallest sum of magnitudes (as signed
// bytes), the usual heuristic.
std::string AdaptivelyFiltered(const std::string& unfiltered, std::size_t rowBytes,
                               std::size_t bpp) {
  const std::size_t stride = rowBytes + 1;
  const std::size_t rows = unfiltered.size() / stride;
  std::string out;
  out.reserve(rows * stride);
  std::vector<unsigned char> trial(rowBytes);
  std::vector<unsigned char> best(rowBytes);
  const auto* data = reinterpret_cast<const unsigned char*>(unfiltered.data());
  for (std::size_t y = 0; y < rows; ++y) {
    const unsigned char* row = data + y * stride + 1;
    const unsigned char* above = y > 0 ? row - stride : nullptr;
    int chosen = 0;
    long lowest = -1;
    for (int filter = 0; filter <= 4; ++filter) {
      FilterRow(filter, row, above, rowBytes, bpp, trial.data());
      long sum = 0;
      for (unsigned char v : trial) sum += v < 128 ? v : 256 - v;
      if (lowest < 0 || sum < lowest) {
        lowest = sum;
        chosen = filter;
        best.swap(trial);
      }
    }
    out += static_cast<char>(chosen);
    out.append(reinterpret_cast<const char*>(best.data()), rowBytes);
  }
  return out;
}

}  // namespace

std::string EncodePng(const PictureRows& image) {
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);

  ColourCount colours;
  bool fewColours = true;
  bool grey = true;
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint32_t* pixels = image.Row(y);
    // A diagram is mostly runs of one colour: each run is counted at once.
    for (std::size_t x = 0; x < width;) {
      const std::uint32_t pixel = pixels[x];
      std::size_t end = x + 1;
      while (end < width && pixels[end] == pixel) ++end;
      grey = grey && Red(pixel) == Green(pixel) && Green(pixel) == Blue(pixel);
      if (fewColours) fewColours = colours.Add(pixel & 0xFFFFFF, static_cast<std::uint32_t>(end - x));
      x = end;
    }
  }
  const std::vector<std::uint32_t> palette = fewColours ? colours.Palette() : std::vector<std::uint32_t>();

  // A palette of up to 16 colours packs several pixels into a byte, which beats
  // greyscale at 8 bits; beyond that, greyscale needs no palette chunk.
  unsigned char colourType = kRgb;
  int bits = 8;
  if (grey && palette.size() > 16) {
    colourType = kGreyscale;
  } else if (fewColours) {
    colourType = kPalette;
    bits = palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8;
  } else if (grey) {
    colourType = kGreyscale;
  }

  const std::size_t channels = colourType == kRgb ? 3 : 1;
  const std::size_t rowBytes = (width * channels * static_cast<std::size_t>(bits) + 7) / 8;
  // The rows as the compressor takes them, each after its filter byte (none, for now).
  std::string rows((rowBytes + 1) * height, '\0');
  const PaletteIndex index(palette);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint32_t* pixels = image.Row(y);
    auto* row = reinterpret_cast<unsigned char*>(rows.data()) + y * (rowBytes + 1) + 1;
    if (colourType == kGreyscale) {
      // A byte a pixel: its grey level as it is.
      for (std::size_t x = 0; x < width; ++x) row[x] = static_cast<unsigned char>(Red(pixels[x]));
      continue;
    }
    std::uint32_t last = 0;
    unsigned lastValue = 256;  // none looked up yet
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[x];
      if (colourType == kRgb) {
        row[3 * x] = static_cast<unsigned char>(Red(pixel));
        row[3 * x + 1] = static_cast<unsigned char>(Green(pixel));
        row[3 * x + 2] = static_cast<unsigned char>(Blue(pixel));
      } else {
        if (lastValue == 256 || pixel != last) {
          last = pixel;
          lastValue = index(pixel & 0xFFFFFF);
        }
        const unsigned value = lastValue;
        const std::size_t bit = x * static_cast<std::size_t>(bits);
        row[bit / 8] |= static_cast<unsigned char>(value << (8 - bits - static_cast<int>(bit % 8)));
      }
    }
  }

  // Palette indices do not vary smoothly, and a diagram's grey is flat ground with
  // antialiased edges: on both, no filter compresses best (measured on the chess
  // fonts). Only full colour gets the per-row choice.
  const std::size_t bpp = std::max<std::size_t>(1, channels * static_cast<std::size_t>(bits) / 8);
  const std::string best =
      DeflatePngRows(colourType == kRgb ? AdaptivelyFiltered(rows, rowBytes, bpp) : rows);
  if (best.empty()) return {};  // no memory for the compressor

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(bits);
  header += static_cast<char>(colourType);
  header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
  PutChunk(png, "IHDR", header);
  if (colourType == kPalette) {
    std::string entries;
    for (std::uint32_t rgb : palette) {
      entries += static_cast<char>((rgb >> 16) & 0xFF);
      entries += static_cast<char>((rgb >> 8) & 0xFF);
      entries += static_cast<char>(rgb & 0xFF);
    }
    PutChunk(png, "PLTE", entries);
  }
  PutChunk(png, "IDAT", best);
  PutChunk(png, "IEND", {});
  return png;
}
