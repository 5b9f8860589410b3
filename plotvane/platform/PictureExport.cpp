/*
 * Judges a picture's file name from its characters alone, without touching the disk. FileNameFault
 * and PrintableFileName walk the name the same way, handing the remaining tail to
 * Utf8SequenceLength and advancing by its result; a 0 ends the first walk with a fault and makes
 * the second escape one byte. PictureFormatOf stands apart and matches the extension against a
 * fixed table.
 */
#include "plotvane/platform/PictureExport.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace platform {

namespace {

// The length of the well-formed UTF-8 sequence at the start of Text (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view Text) {
  const auto byte = [&](std::size_t I) { return static_cast<std::uint8_t>(Text[I]); };
  // Text must not be empty; both callers ask only while i is inside the name.
  const std::uint8_t b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t length;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size test comes first, so a sequence cut off by the end of the name yields 0 without
  // reading past it.
  if (Text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string FileNameFault(std::string_view FileName) {
  // NUL is well-formed UTF-8, so the walk below would let it through.
  if (FileName.find('\0') != std::string_view::npos) return "holds a NUL character";
  for (std::size_t i = 0; i < FileName.size();) {
    const std::size_t n = Utf8SequenceLength(FileName.substr(i));
    if (n == 0) return "is not valid UTF-8";
    i += n;
  }
  return {};
}

std::string PrintableFileName(std::string_view FileName) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < FileName.size();) {
    const std::size_t n = Utf8SequenceLength(FileName.substr(i));
    const auto c = static_cast<std::uint8_t>(FileName[i]);
    if (n == 0 || c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
      // Only one byte is skipped, so a valid character after a stray byte survives: C3 28 becomes
      // \xC3 followed by "(".
      ++i;
    } else {
      out.append(FileName.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool PictureFormatOf(const std::string& FileName, TPictureFormat& Format) {
  const std::size_t slash = FileName.find_last_of("/\\");
  const std::size_t dot = FileName.rfind('.');
  // A dot before the last separator belongs to a directory: "a.b/c" has its dot at 1 and slash at
  // 3, hence no extension. Format stays untouched on false.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = FileName.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr struct {
    const char* Ext;
    TPictureFormat Format;
  } known[] = {{"png", TPictureFormat::pfPng},  {"bmp", TPictureFormat::pfBmp},
               {"jpg", TPictureFormat::pfJpeg}, {"jpeg", TPictureFormat::pfJpeg},
               {"svg", TPictureFormat::pfSvg},  {"pdf", TPictureFormat::pfPdf}};
  for (const auto& k : known) {
    if (ext == k.Ext) {
      Format = k.Format;
      return true;
    }
  }
  return false;
}

}  // namespace platform
