/*
 * Converts between UTF-8 bytes and code points, which lets the text code index by character, and
 * fills numbered placeholders in byte strings. Malformed input doesn't stop decoding; it turns
 * into replacement characters.
 */
#include "engine/text/text.h"

namespace eng {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; stray continuation bytes and other values
        // give 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);  // a broken byte reads as one replacement character
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, 0x0F for three bytes. E4 B8 AD gives 4, 0x38 and
        // 0x2D, which join to 0x4E2D.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (bad) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so a valid character inside the failed sequence survives:
            // C3 41 decodes to 0xFFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Counts malformed bytes as decodeUtf8() does, so the result agrees with the indices in atoms.
std::size_t codePointCount(std::string_view s) {
    return decodeUtf8(s).size();
}

// Works in one pass and doesn't rescan inserted arguments, so braces inside them stay as they are.
// Doubled braces are handled first: "{{0}}" gives "{0}".
std::string formatText(std::string_view p, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '{' && i + 1 < p.size() && p[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (p[i] == '}' && i + 1 < p.size() && p[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (p[i] == '{') {
            std::size_t j = i + 1;
            std::size_t n = 0;
            bool digits = false;
            while (j < p.size() && p[j] >= '0' && p[j] <= '9')
                n = n * 10 + static_cast<std::size_t>(p[j++] - '0'), digits = true;
            // If this fails, only the brace is copied below and the scan resumes after it, so
            // "{7}" with two arguments comes out unchanged.
            if (digits && j < p.size() && p[j] == '}' && n < args.size()) {
                out += args[n];
                i = j;
                continue;
            }
        }
        out += p[i];
    }
    return out;
}

}  // namespace eng
