/*
 * Lower-cases text for comparison: pure ASCII is lowered byte by byte, valid UTF-8 is decoded,
 * mapped code point by code point and re-encoded, and any other text is read as Latin-1, each byte
 * becoming one code point. The result is always UTF-8, so cells of either encoding compare with
 * the typed search text.
 */
#include "core/TextCase.h"

namespace core {

namespace {

// Decodes one UTF-8 sequence at p (already known to be valid).
char32_t DecodeUtf8(const unsigned char*& p) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  // The lead byte's high bits give the number of continuation bytes. Shifting 0x3F right by that
  // number leaves the lead byte's payload mask: 0x1F, 0x0F or 0x07 for sequences of two, three or
  // four bytes.
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
  char32_t cp = c & (0x3F >> extra);
  while (extra-- > 0) cp = (cp << 6) | (*p++ & 0x3F);
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool Even(char32_t c) { return (c & 1) == 0; }

// Simple lower-case mapping of the alphabets a log is written in.
char32_t Lower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  // Latin-1 capitals À..Þ sit 32 below their small letters; the multiplication sign at 0xD7 is not
  // a letter and stays.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    // Latin Extended-A pairs each capital with the next code point: the capitals are even in these
    // two runs and odd from Ĺ to Ň and from Ź to Ž.
    if ((c <= 0x137 || (c >= 0x14A && c <= 0x177)) && Even(c)) return c + 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !Even(c)) return c + 1;
    return c;
  }
  if (c >= 0x386 && c <= 0x3AB) {
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x391 && c != 0x3A2) return c + 32;
    return c;
  }
  // Cyrillic Ѐ..Џ move 80 up to ѐ..џ, and А..Я move 32 up to а..я.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) && Even(c)) return c + 1;
  if (((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) && Even(c)) return c + 1;
  return c;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int len;
    char32_t min, cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid.
    if (end - p < len) return false;
    for (int i = 1; i < len; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 decodes to
    // 0, which is under the two-byte minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += len;
  }
  return true;
}

void AppendFolded(std::string& out, std::string_view bytes) {
  bool ascii = true;
  for (unsigned char c : bytes)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    for (char c : bytes) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  // In the Latin-1 branch a byte such as 0xC4 is lowered to 0xE4 and written as the two bytes C3
  // A4.
  if (IsValidUtf8(bytes)) {
    while (p < end) AppendUtf8(out, Lower(DecodeUtf8(p)));
  } else {
    while (p < end) AppendUtf8(out, Lower(*p++));  // Latin-1
  }
}

std::string FoldCase(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  AppendFolded(out, bytes);
  return out;
}

}  // namespace core
