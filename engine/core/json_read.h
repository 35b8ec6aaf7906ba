// Reading JSON that comes from outside the program (files, bundles, answers): nesting is bounded
// so no reader recurses without limit, and members are read by type with range checks, so a
// wrong value is an error naming where it sits instead of an exception or an out-of-range cast.
//
//   std::string error;
//   auto doc = eng::parseJson(text, error);           // nullopt: error says why
//   std::string name = "Object";
//   if (!eng::readText(*doc, "name", name, error))    // absent: keeps "Object"
//       log::error(file, ": ", error);                // "name: expected a text"
//   int size = 32;
//   eng::readInt(meta, "size", size, 1, 4096, error); // 1e30 or 1.5: an error, size unchanged
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// The deepest nesting of arrays and objects any reader accepts.
inline constexpr int kMaxJsonDepth = 256;

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);
// True when no bracket in the text (outside quoted texts) opens deeper than max levels; for
// readers that parse with other means.
bool nestingWithin(std::string_view text, int max = kMaxJsonDepth);
// True when the text holds at most max opening brackets (quoted or not), so that it cannot nest
// deeper than max: a quick test (memchr) before a walk over every character.
bool openingsAtMost(std::string_view text, int max);
std::optional<nlohmann::json> parseJson(std::span<const std::uint8_t> bytes, std::string& error);

// Member reads: true when the member is absent or null (out keeps its value) or read; false with
// error "<key>: expected ..." when it has the wrong type or lies outside the range.
bool readText(const nlohmann::json& object, std::string_view key, std::string& out,
              std::string& error);
bool readBool(const nlohmann::json& object, std::string_view key, bool& out, std::string& error);
bool readInt(const nlohmann::json& object, std::string_view key, int& out, int min, int max,
             std::string& error);
bool readFloat(const nlohmann::json& object, std::string_view key, float& out, std::string& error);
bool readDouble(const nlohmann::json& object, std::string_view key, double& out, double min,
                double max, std::string& error);

// A value as a finite float; false for non-numbers and numbers a float cannot hold.
bool toFloat(const nlohmann::json& value, float& out);
// A value as an int in [min, max]; false for non-integers and numbers outside.
bool toInt(const nlohmann::json& value, int& out, int min, int max);

}  // namespace eng
