// The exception boundary of delivered events, the replaceable message box, and the cursor table.
// The window tests run on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Forms.h"
#include "plotvane/platform/Screen.h"
#include "tests/support/MessageCatcher.h"

using namespace platform;

TEST(MessageBox, ReplaceableHandlerSeesTheTextAndHandsBackThePreviousOne) {
  std::vector<std::string> first, second;
  // SetMessageBoxHandler returns the handler it replaces, so mine holds the first lambda; putting
  // it back sends "three" to first, while second has seen "two" alone.
  const TMessageBoxHandler original =
      SetMessageBoxHandler([&](const std::string& t) { first.push_back(t); });
  ShowInfoMessage("one");
  const TMessageBoxHandler mine =
      SetMessageBoxHandler([&](const std::string& t) { second.push_back(t); });
  ShowInfoMessage("two");
  SetMessageBoxHandler(mine);
  ShowInfoMessage("three");
  // Both lambdas write to vectors of this test, so the handler from before must be back before
  // those go out of scope.
  SetMessageBoxHandler(original);
  EXPECT_EQ(first, (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(second, (std::vector<std::string>{"two"}));
}

TEST(ExceptionBoundary, EveryExceptionOfADeliveredEventIsReportedAndTheProgramGoesOn) {
  testsupport::TMessageCatcher box;
  int after = 0;
  DeliverEvent([] { throw std::runtime_error("Range too small"); });
  ++after;
  // An int is no std::exception and has no what(), so it is reported with a fixed text. The empty
  // event after it adds no message, which leaves two.
  DeliverEvent([] { throw 42; });
  ++after;
  DeliverEvent([] {});
  EXPECT_EQ(after, 2);
  ASSERT_EQ(box.Shown.size(), 2u);
  EXPECT_EQ(box.Shown[0], "Range too small");
  EXPECT_EQ(box.Shown[1], "An exception of an unknown kind occurred");

  std::string handled;
  // While OnException is set it gets the exception in place of the message box, whose count stays
  // at two. The lambda writes to a local string, hence the reset after the delivery.
  Application().OnException = [&](TObject*, const std::exception& e) { handled = e.what(); };
  DeliverEvent([] { throw EPlatformError("taken over"); });
  Application().OnException = nullptr;
  EXPECT_EQ(handled, "taken over");
  EXPECT_EQ(box.Shown.size(), 2u);
}

namespace {

class TFailingPainter : public TCustomControl {
 public:
  TFailingPainter(TComponent* AOwner, std::vector<std::string>* ALog)
      : TCustomControl(AOwner), FLog(ALog) {}
  void CreateWnd() override {
    TCustomControl::CreateWnd();
    FLog->push_back(Host() ? "window" : "no window");
  }
  void Paint() override {
    ++Paints;
    // Paints is raised before the throw and so counts attempts: the first draws nothing, the
    // second fills the surface red.
    if (Paints == 1) throw std::runtime_error("Paint failed");
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, Width(), Height()));
  }
  int Paints = 0;

 private:
  std::vector<std::string>* FLog;
};

}  // namespace

TEST(ExceptionBoundary, FailingPaintAndOnShowOfARealWindowAreReportedNotFatal) {
  Application().Initialize();
  testsupport::TMessageCatcher box;
  std::vector<std::string> log;
  TForm form(nullptr);
  auto* painter = form.Create<TFailingPainter>(nullptr, &log);
  form.ReadState([&] {
    form.SetBounds(10, 10, 208, 128);
    painter->SetAlign(TAlign::alClient);
  });
  form.OnShow = [&](TObject*) {
    log.push_back("OnShow");
    throw std::runtime_error("OnShow failed");
  };
  form.Show();
  // The limit of 20 rounds turns a paint that never comes into a failed expectation instead of an
  // endless loop.
  for (int i = 0; i < 20 && painter->Paints < 1; ++i)
    Application().ProcessMessages();
  Application().ProcessMessages();

  // The window exists before OnShow runs, and the throwing handler neither hides the form nor
  // stops the paint that follows.
  EXPECT_EQ(log, (std::vector<std::string>{"window", "OnShow"}));
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(box.Shown, (std::vector<std::string>{"OnShow failed", "Paint failed"}));

  // The next paint works as if nothing had happened.
  painter->Invalidate();
  for (int i = 0; i < 20 && painter->Paints < 2; ++i)
    Application().ProcessMessages();
  EXPECT_EQ(painter->Paints, 2);
  EXPECT_EQ(painter->Surface().Pixel(5, 5), clRed);
  form.Close();
  EXPECT_FALSE(form.Visible());
}

TEST(CursorTable, KeepsItsOwnCopyAndTellsTheWindowSystemOnlyOfChanges) {
  std::vector<TCursor> told;
  auto previous = Screen().OnCursorChange;
  Screen().OnCursorChange = [&](TCursor c) { told.push_back(c); };
  {
    TCursorPicture picture;
    std::string row0 = "XX..";
    // The picture only points into row0, which is overwritten and then destroyed with the block,
    // so the checks below can pass only if the table copied the characters.
    picture.Rows[0] = row0.c_str();
    picture.HotX = 12;
    picture.HotY = 3;
    Screen().RegisterCursor(7, picture);
    row0 = "gone";
  }
  const TCursorPicture* kept = Screen().CursorPicture(7);
  ASSERT_NE(kept, nullptr);
  // The four given characters are filled up with 28 spaces to 32; row 31, which was not set, reads
  // as 32 spaces.
  EXPECT_EQ(std::string(kept->Rows[0]), "XX.." + std::string(28, ' '));
  EXPECT_EQ(std::string(kept->Rows[31]), std::string(32, ' '));
  EXPECT_EQ(kept->HotX, 12);
  EXPECT_FALSE(Screen().HasCursor(8));

  Screen().SetCursor(7);
  // Setting the current cursor again is no change, so four calls give three entries in told.
  Screen().SetCursor(7);
  Screen().SetCursor(crCross);
  Screen().SetCursor(crDefault);
  EXPECT_EQ(told, (std::vector<TCursor>{7, crCross, crDefault}));
  Screen().OnCursorChange = previous;
}
