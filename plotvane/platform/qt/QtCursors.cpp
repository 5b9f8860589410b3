// Platform cursors as Qt cursors, and the application-wide cursor as Qt's override cursor.
#include <QBitmap>
#include <QGuiApplication>
#include <QImage>

#include "plotvane/platform/Screen.h"
#include "plotvane/platform/qt/QtHostBase.h"

namespace platform::qt {

namespace {

QCursor FromPicture(const TCursorPicture& Picture) {
  // Qt's monochrome cursor: a set bit in the mask is opaque, and then a set bit in the picture is
  // black and a clear one white.
  QImage bits(32, 32, QImage::Format_Mono);
  QImage mask(32, 32, QImage::Format_Mono);
  for (QImage* image : {&bits, &mask}) {
    image->setColor(0, qRgb(255, 255, 255));
    image->setColor(1, qRgb(0, 0, 0));
    image->fill(0);
  }
  for (int y = 0; y < 32; ++y) {
    const char* row = Picture.Rows[y];
    for (int x = 0; x < 32 && row != nullptr && row[x] != '\0'; ++x) {
      if (row[x] == 'X') {
        bits.setPixel(x, y, 1);
        mask.setPixel(x, y, 1);
      } else if (row[x] == '.') {
        mask.setPixel(x, y, 1);
      }
    }
  }
  return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), Picture.HotX, Picture.HotY);
}

}  // namespace

QCursor ToQCursor(TCursor Cursor) {
  switch (Cursor) {
    case crDefault:
    case crArrow:
      return QCursor(Qt::ArrowCursor);
    case crNone:
      return QCursor(Qt::BlankCursor);
    case crCross:
      return QCursor(Qt::CrossCursor);
    case crIBeam:
      return QCursor(Qt::IBeamCursor);
    case crSizeAll:
      return QCursor(Qt::SizeAllCursor);
    case crHandPoint:
      return QCursor(Qt::PointingHandCursor);
    case crDrag:
      return QCursor(Qt::DragMoveCursor);
    case crNoDrop:
      return QCursor(Qt::ForbiddenCursor);
    default:
      break;
  }
  if (const TCursorPicture* picture = Screen().CursorPicture(Cursor)) return FromPicture(*picture);
  return QCursor(Qt::ArrowCursor);
}

void ShowGlobalCursor(TCursor Cursor) {
  // crDefault gives every window its own cursor back.
  if (Cursor == crDefault) {
    while (QGuiApplication::overrideCursor() != nullptr)
      QGuiApplication::restoreOverrideCursor();
  } else if (QGuiApplication::overrideCursor() != nullptr) {
    QGuiApplication::changeOverrideCursor(ToQCursor(Cursor));
  } else {
    QGuiApplication::setOverrideCursor(ToQCursor(Cursor));
  }
}

}  // namespace platform::qt
