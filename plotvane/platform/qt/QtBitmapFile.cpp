#include "plotvane/platform/qt/QtBitmapFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include "plotvane/platform/Types.h"
#include "plotvane/platform/qt/QtRuntime.h"

namespace platform::qt {

namespace {

std::uint32_t ReadLE(const QByteArray& Data, qsizetype At, int Bytes) {
  std::uint32_t v = 0;
  for (int i = Bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(Data[At + i]);
  return v;
}

// Qt's readers accept some files that end early and fill the missing part in; a picture that is
// cut short must fail instead. Uncompressed BMP files declare how long their pixel rows are: Head
// holds the file's first bytes and FileSize its length.
bool BmpEndsEarly(const QByteArray& Head, qint64 FileSize) {
  if (!Head.startsWith("BM") || Head.size() < 30) return false;
  const std::uint32_t offset = ReadLE(Head, 10, 4);
  const std::uint32_t header = ReadLE(Head, 14, 4);
  std::int64_t width = 0, height = 0, bits = 0, compression = 0;
  if (header == 12) {
    width = ReadLE(Head, 18, 2);
    height = ReadLE(Head, 20, 2);
    bits = ReadLE(Head, 24, 2);
  } else if (header >= 40 && Head.size() >= 34) {
    width = static_cast<std::int32_t>(ReadLE(Head, 18, 4));
    height = static_cast<std::int32_t>(ReadLE(Head, 22, 4));
    bits = ReadLE(Head, 28, 2);
    compression = ReadLE(Head, 30, 4);
  } else {
    return false;
  }
  const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
  if (!uncompressed || width <= 0) return false;
  const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
  const std::int64_t rows = height < 0 ? -height : height;
  // A header may declare sizes whose product overflows 64 bits; such a file is never long enough.
  return static_cast<long double>(offset) + static_cast<long double>(rowBytes) * rows > FileSize;
}

// A JPEG image has to reach its end marker after its last scan; Data is what the decoder read.
bool JpegEndsEarly(const QByteArray& Data) {
  const qsizetype scan = Data.lastIndexOf("\xFF\xDA");
  return scan < 0 || Data.indexOf("\xFF\xD9", scan) < 0;
}

}  // namespace

TPicture ReadPictureFile(const std::string& FileName) {
  EnsureQtApplication();
  // The name's bytes go to the system as they are: a name that is not UTF-8 is a name all the
  // same, which a detour through Qt's strings would change.
  std::error_code error;
  // The system would read the name only up to a NUL: another file than the one named.
  if (FileName.find('\0') != std::string::npos ||
      !std::filesystem::is_regular_file(std::filesystem::path(FileName), error))
    throw EInvalidGraphic("Picture file \"" + FileName + "\" not found");
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw EInvalidGraphic("Picture file \"" + FileName +
                          "\" cannot be read: " + std::strerror(errno));
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw EInvalidGraphic("Picture file \"" + FileName +
                          "\" cannot be read: " + file.errorString().toStdString());
  }
  const auto notAPicture = [&](const std::string& Why) {
    return EInvalidGraphic("\"" + FileName + "\" is not a picture this program can read (" + Why +
                           ")");
  };
  const qint64 size = file.size();
  if (size <= 0) throw notAPicture("the file is empty");
  // The decoder reads the file itself, only as far as the picture goes: a picture followed by
  // a great deal of padding is not read whole.
  const QByteArray head = file.peek(64);
  if (BmpEndsEarly(head, size)) throw notAPicture("the file ends too early");
  QImageReader reader(&file);
  reader.setAutoTransform(false);
  QImage image = reader.read();
  if (image.isNull()) throw notAPicture(reader.errorString().toStdString());
  if (head.startsWith("\xFF\xD8")) {
    const qint64 consumed = file.pos();
    if (!file.seek(0) || JpegEndsEarly(file.read(consumed)))
      throw notAPicture("the file ends too early");
  }
  image = image.convertToFormat(QImage::Format_RGB32);
  TPicture picture;
  picture.Width = image.width();
  picture.Height = image.height();
  picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  for (int y = 0; y < picture.Height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::uint32_t* out = picture.Pixels.data() + static_cast<std::size_t>(y) * picture.Width;
    for (int x = 0; x < picture.Width; ++x)
      out[x] = row[x] & 0x00FFFFFFu;
  }
  return picture;
}

void WritePictureFile(const std::string& FileName, int Width, int Height,
                      const std::uint32_t* Pixels) {
  if (Width <= 0 || Height <= 0)
    throw EInvalidGraphic("Cannot write the picture \"" + FileName + "\": the bitmap is empty");
  EnsureQtApplication();
  // Qt's strings would cut the name at a NUL or change bytes that are not UTF-8: never write
  // under another name than the one given.
  const QString name = QString::fromStdString(FileName);
  if (FileName.find('\0') != std::string::npos || name.toStdString() != FileName)
    throw EInvalidGraphic(
        "Cannot write the picture: its file name holds a NUL character or is "
        "not valid UTF-8");
  QImage image(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint32_t* in = Pixels + static_cast<std::size_t>(y) * Width;
    for (int x = 0; x < Width; ++x)
      row[x] = 0xFF000000u | in[x];
  }
  QImageWriter writer(name, "png");
  if (!writer.write(image))
    throw EInvalidGraphic("Cannot write the picture \"" + FileName +
                          "\": " + writer.errorString().toStdString());
}

}  // namespace platform::qt
