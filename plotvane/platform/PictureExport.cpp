#include "plotvane/platform/PictureExport.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool PictureFormatOf(const std::string& FileName, TPictureFormat& Format) {
  const std::size_t slash = FileName.find_last_of("/\\");
  const std::size_t dot = FileName.rfind('.');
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
