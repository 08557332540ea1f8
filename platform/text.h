// Fixed-capacity texts of 8-bit code page 437 characters.
//
// A Text<N> never holds more than N characters: storing a longer text keeps
// its first N characters and silently drops the rest, the way every field of
// a message and its form behaves. A short Text keeps its characters inside
// itself; Str() and the helpers below that return std::string make heap copies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace formix {

// The longest text that keeps its characters inside itself. One that may be
// as long as a path keeps them on the heap, as many as it holds: a file name
// would otherwise take a page of memory in every frame and copy that holds it.
inline constexpr std::size_t LongestTextInside = 255;

// Characters kept inside a text, with the few operations of std::string
// that a Text uses.
template <std::size_t N>
class CharsInside {
 public:
  constexpr std::size_t size() const { return length_; }
  constexpr const char* data() const { return chars_.data(); }
  constexpr char* data() { return chars_.data(); }
  constexpr void assign(std::string_view s) {
    length_ = s.size();
    for (std::size_t i = 0; i < length_; ++i) chars_[i] = s[i];
  }
  constexpr void push_back(char c) { chars_[length_++] = c; }
  constexpr void resize(std::size_t shorter) { length_ = shorter; }

 private:
  std::array<char, N> chars_{};
  std::size_t length_ = 0;
};

template <std::size_t N>
class Text {
 public:
  static constexpr std::size_t Capacity = N;

  constexpr Text() = default;
  constexpr Text(std::string_view s) { Assign(s); }  // NOLINT: implicit on purpose
  constexpr Text(const char* s) : Text(std::string_view(s)) {}

  template <std::size_t M>
  constexpr Text(const Text<M>& other) { Assign(other.View()); }  // NOLINT

  constexpr Text& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  constexpr Text& operator=(const char* s) { return *this = std::string_view(s); }
  template <std::size_t M>
  constexpr Text& operator=(const Text<M>& other) {
    Assign(other.View());
    return *this;
  }

  constexpr void Assign(std::string_view s) { chars_.assign(s.substr(0, s.size() < N ? s.size() : N)); }
  // Appends what fits; the rest is dropped.
  constexpr void Append(std::string_view s) {
    for (char c : s) Push(c);
  }
  // Appends one character if there is room; returns whether it was kept.
  constexpr bool Push(char c) {
    if (Length() >= N) return false;
    chars_.push_back(c);
    return true;
  }
  constexpr void Pop() {
    if (!Empty()) chars_.resize(Length() - 1);
  }
  constexpr void Clear() { chars_.resize(0); }
  constexpr void Truncate(std::size_t length) {
    if (length < Length()) chars_.resize(length);
  }

  constexpr std::size_t Length() const { return chars_.size(); }
  constexpr bool Empty() const { return Length() == 0; }
  constexpr std::string_view View() const { return {chars_.data(), chars_.size()}; }
  std::string Str() const { return std::string(View()); }
  // 0-based; the caller keeps the index below Length().
  constexpr char operator[](std::size_t i) const { return chars_.data()[i]; }
  constexpr char& operator[](std::size_t i) { return chars_.data()[i]; }
  // First character, or 0 for an empty text.
  constexpr char First() const { return Empty() ? '\0' : chars_.data()[0]; }

  constexpr operator std::string_view() const { return View(); }  // NOLINT

  friend constexpr bool operator==(const Text& a, std::string_view b) { return a.View() == b; }
  template <std::size_t M>
  friend constexpr bool operator==(const Text& a, const Text<M>& b) {
    return a.View() == b.View();
  }

 private:
  std::conditional_t<(N > LongestTextInside), std::string, CharsInside<N>> chars_;
};

// Upper-casing changes only the letters a to z.
constexpr char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperCase(c);
  return out;
}

// True for a text of blanks only, or none.
constexpr bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A text padded with blanks (or cut) to exactly `width` characters.
inline std::string PadRight(std::string_view s, std::size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}
// A text that fits `width` characters: itself, or "..." and its end, so that
// a shortened path never looks like another real one.
inline std::string ShortenedFromLeft(std::string_view s, std::size_t width) {
  if (s.size() <= width) return std::string(s);
  if (width <= 3) return std::string(width, '.');
  return "..." + std::string(s.substr(s.size() - (width - 3)));
}
// A number right-aligned in `width` positions (wider numbers are written whole).
std::string RightAligned(long value, std::size_t width);

// A fixed array numbered first..first+N-1, so code can use the numbering of the
// message form (lines 1 to 400) without off-by-one shifts.
template <typename T, std::size_t N, int First = 1>
class NumberedArray {
 public:
  static constexpr int FirstIndex = First;
  static constexpr int LastIndex = First + static_cast<int>(N) - 1;
  constexpr T& operator[](int i) { return items_[Slot(i)]; }
  constexpr const T& operator[](int i) const { return items_[Slot(i)]; }
  constexpr std::size_t size() const { return N; }
  constexpr auto begin() { return items_.begin(); }
  constexpr auto end() { return items_.end(); }
  constexpr auto begin() const { return items_.begin(); }
  constexpr auto end() const { return items_.end(); }

 private:
  static constexpr std::size_t Slot(int i);
  std::array<T, N> items_{};
};

[[noreturn]] void IndexOutOfRange(int index, int first, int last);

template <typename T, std::size_t N, int First>
constexpr std::size_t NumberedArray<T, N, First>::Slot(int i) {
  if (i < First || i > LastIndex) IndexOutOfRange(i, First, LastIndex);
  return static_cast<std::size_t>(i - First);
}

}  // namespace formix
