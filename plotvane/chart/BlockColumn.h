// A column of plain values in fixed blocks, growing at the back and shrinking at the front.
//
// Growing never moves a value, so appending millions touches each value's memory once and never
// needs twice the column's size at a growth step; dropping from the front releases whole blocks,
// so a column that keeps a moving window of a long stream stays within the window's size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace zrb {

template <class T, unsigned BlockBits>
class TBlockColumn {
 public:
  static constexpr std::size_t BlockSize = std::size_t{1} << BlockBits;
  static constexpr std::size_t Mask = BlockSize - 1;

  std::size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }

  const T& operator[](std::size_t i) const {
    const std::size_t p = FHead + i;
    return FBlocks[p >> BlockBits][p & Mask];
  }
  T& operator[](std::size_t i) {
    const std::size_t p = FHead + i;
    return FBlocks[p >> BlockBits][p & Mask];
  }
  const T& back() const { return (*this)[FSize - 1]; }
  T& back() { return (*this)[FSize - 1]; }

  // Values i, i + 1, ... as far as one block holds them; Available receives how many.
  const T* Contiguous(std::size_t i, std::size_t Max, std::size_t& Available) const {
    const std::size_t p = FHead + i;
    Available = std::min(Max, BlockSize - (p & Mask));
    return &FBlocks[p >> BlockBits][p & Mask];
  }

  // Strong guarantee: on an allocation failure nothing changes.
  void push_back(const T& Value) {
    std::size_t room;
    *Tail(1, room) = Value;
    ++FSize;
  }

  // Room for up to Max (> 0) values after the last one, within one block; Commit says how many
  // were written. Strong guarantee as push_back.
  T* Tail(std::size_t Max, std::size_t& Room) {
    const std::size_t p = FHead + FSize;
    if ((p >> BlockBits) == FBlocks.size()) {
      FBlocks.reserve(FBlocks.size() + 1);
      FBlocks.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
    }
    Room = std::min(Max, BlockSize - (p & Mask));
    return &FBlocks[p >> BlockBits][p & Mask];
  }
  void Commit(std::size_t n) { FSize += n; }

  // Keeps the first n values.
  void Truncate(std::size_t n) {
    if (n >= FSize) return;
    FSize = n;
    FBlocks.resize((FHead + n + Mask) >> BlockBits);
  }

  // Removes the first n values (at most all of them), releasing the blocks they leave empty.
  void DropFront(std::size_t n) {
    n = std::min(n, FSize);
    FHead += n;
    FSize -= n;
    if (FSize == 0) {
      FBlocks.clear();
      FHead = 0;
      FReleased = 0;
      return;
    }
    const std::size_t firstKept = FHead >> BlockBits;
    for (; FReleased < firstKept; ++FReleased)
      FBlocks[FReleased].reset();
    // The emptied slots go once they outnumber the rest, so the slot vector stays small and the
    // moves stay proportional to what was dropped.
    if (FReleased > 8 && FReleased * 2 > FBlocks.size()) {
      FBlocks.erase(FBlocks.begin(), FBlocks.begin() + static_cast<std::ptrdiff_t>(FReleased));
      FHead -= FReleased << BlockBits;
      FReleased = 0;
    }
  }

  void clear() {
    FBlocks.clear();
    FHead = 0;
    FSize = 0;
    FReleased = 0;
  }

  // Bytes held, for the accounting of a list's memory.
  std::size_t HeldBytes() const {
    return (FBlocks.size() - FReleased) * BlockSize * sizeof(T) +
           FBlocks.capacity() * sizeof(std::unique_ptr<T[]>);
  }

 private:
  std::vector<std::unique_ptr<T[]>> FBlocks;
  std::size_t FHead = 0;  // position of value 0 from the start of the first block slot
  std::size_t FSize = 0;
  std::size_t FReleased = 0;  // leading block slots already released
};

}  // namespace zrb
