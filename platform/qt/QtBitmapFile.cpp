/*
 * Converts between picture files and 32-bit pixel arrays stored row by row without padding. Both
 * directions make sure the Qt application exists, then go through a QImage in Format_RGB32, whose
 * opaque top byte is stripped on reading and put back on writing. Failures to read or write are
 * thrown as EInvalidGraphic.
 */
#include "platform/qt/QtBitmapFile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include "platform/Types.h"
#include "platform/qt/QtRuntime.h"

namespace platform::qt {

TPicture ReadPictureFile(const std::string& FileName) {
  EnsureQtApplication();
  const QString name = QString::fromStdString(FileName);
  const QFileInfo info(name);
  if (!info.exists() || !info.isFile())
    throw EInvalidGraphic("Picture file \"" + FileName + "\" not found");
  QImageReader reader(name);
  // Rotation metadata is not applied, so Width and Height are those of the stored image.
  reader.setAutoTransform(false);
  QImage image = reader.read();
  if (image.isNull()) {
    throw EInvalidGraphic("\"" + FileName + "\" is not a picture this program can read (" +
                          reader.errorString().toStdString() + ")");
  }
  // The decoded image may be indexed or have another depth; the loop below needs one 32-bit word
  // per pixel.
  image = image.convertToFormat(QImage::Format_RGB32);
  TPicture picture;
  picture.Width = image.width();
  picture.Height = image.height();
  picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  for (int y = 0; y < picture.Height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::uint32_t* out = picture.Pixels.data() + static_cast<std::size_t>(y) * picture.Width;
    // Clears the top byte: 0xFF102030 becomes 0x00102030.
    for (int x = 0; x < picture.Width; ++x)
      out[x] = row[x] & 0x00FFFFFFu;
  }
  return picture;
}

void WritePictureFile(const std::string& FileName, int Width, int Height,
                      const std::uint32_t* Pixels) {
  EnsureQtApplication();
  QImage image(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint32_t* in = Pixels + static_cast<std::size_t>(y) * Width;
    for (int x = 0; x < Width; ++x)
      row[x] = 0xFF000000u | in[x];
  }
  QImageWriter writer(QString::fromStdString(FileName), "png");
  // The size test comes first, so an empty bitmap never reaches the writer and gets its own
  // message.
  if (Width <= 0 || Height <= 0 || !writer.write(image)) {
    throw EInvalidGraphic("Cannot write the picture \"" + FileName + "\" (" +
                          (Width <= 0 || Height <= 0 ? std::string("the bitmap is empty")
                                                     : writer.errorString().toStdString()) +
                          ")");
  }
}

}  // namespace platform::qt
