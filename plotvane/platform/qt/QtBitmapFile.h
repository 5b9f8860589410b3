// Picture files for TBitmap, read and written through Qt's image reader and writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::qt {

struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0x00RRGGBB, rows top to bottom
};

// Reads a BMP, PNG or JPEG file (any format Qt's reader knows). Throws EInvalidGraphic when the
// file is missing, unreadable or not a complete picture.
TPicture ReadPictureFile(const std::string& FileName);

// Writes a PNG file; throws EInvalidGraphic when it cannot be written.
void WritePictureFile(const std::string& FileName, int Width, int Height,
                      const std::uint32_t* Pixels);

}  // namespace platform::qt
