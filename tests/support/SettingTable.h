// Tables of settings for the tests of copying: each case sets one setting of an object away from
// its default and reads it back as text, so that a source, its copy and a fresh object can be
// compared case by case, with the case's name in the failure.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <type_traits>

namespace testsupport {

template <typename T>
struct TSettingCase {
  const char* Name;
  std::function<void(T&)> Set;
  std::function<std::string(const T&)> Read;
};

// A number, a flag or an enumeration value as text.
template <typename V>
std::string SettingText(V Value) {
  if constexpr (std::is_enum_v<V>)
    return std::to_string(static_cast<long long>(Value));
  else
    return std::to_string(Value);
}

// Applies every case to Source in order, copies Source into Copy with Assign, and checks each
// case: the source is no longer at Fresh's value (so the case tests something), and the copy
// shows the source's.
template <typename T>
void ExpectAssignCopiesEach(std::span<const TSettingCase<T>> Cases, T& Source, T& Copy,
                            const T& Fresh) {
  for (const TSettingCase<T>& c : Cases)
    c.Set(Source);
  Copy.Assign(&Source);
  for (const TSettingCase<T>& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_NE(c.Read(Source), c.Read(Fresh));
    EXPECT_EQ(c.Read(Copy), c.Read(Source));
  }
}

}  // namespace testsupport

// The case of a property Name with a getter Name() and a setter SetName(Value), on a T.
// clang-format off
#define PLOTVANE_SETTING_CASE(T, Name, Value)                                     \
  ::testsupport::TSettingCase<T>{#Name, [](T& o) { o.Set##Name(Value); },         \
      [](const T& o) { return ::testsupport::SettingText(o.Name()); }}
// clang-format on
