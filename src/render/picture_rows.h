// An opaque picture's pixels as rows in memory, for encoding without the toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// 0xffRRGGBB pixels, the toolkit's 32-bit RGB layout, so that its images are read as they
// are; perLine is the distance from one row's first pixel to the next's.
struct PictureRows {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;
  std::size_t perLine = 0;

  const std::uint32_t* Row(std::size_t y) const { return pixels + y * perLine; }
};

// A picture of its own pixels.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  RgbPicture() = default;
  RgbPicture(int w, int h, std::uint32_t fill)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  PictureRows Rows() const {
    return {width, height, pixels.data(), static_cast<std::size_t>(width)};
  }
};
