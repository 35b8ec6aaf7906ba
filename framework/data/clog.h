// CLog: the one tagged log of the program, written to the engine's log.
//
//   gf::CLog::Log("level ", id);                      // information, tag GameTAG1
//   gf::CLog::Log(gf::LogTAG::UI, "opened ", name);   // information under a tag
//   gf::CLog::LogByColor(gf::LogTAG::Audio, "FF0000", clip);
//   gf::CLog::Warning("no file ", path);              // obeys the switch only
//   gf::CLog::Error("cannot read ", path);            // always written
//
// Lines begin with "[HH:mm:ss:fff-frame]" (local time; the frame number only on the main
// thread). Arguments are joined with ", " (see text_form.h; an absent one reads "null").
// Information lines obey the switch (SetIsShowLog) and the tag mask (ActiveLogTag): a line is
// written only when every bit of its tag is active. Any thread may log.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "framework/data/log_tag.h"
#include "framework/data/text_form.h"

namespace gf {

class CLog {
public:
    template <class... A>
    static void Log(const A&... args) {
        tagged(LogTAG::GameTAG1, {}, args...);
    }
    template <class... A>
    static void Log(LogTAG tag, const A&... args) {
        tagged(tag, {}, args...);
    }
    template <class... A>
    static void LogByColor(eng::Color colour, const A&... args) {
        if (Shows(LogTAG::GameTAG1)) tagged(LogTAG::GameTAG1, ColorHex(colour), args...);
    }
    template <class... A>
    static void LogByColor(LogTAG tag, eng::Color colour, const A&... args) {
        if (Shows(tag)) tagged(tag, ColorHex(colour), args...);
    }
    // `colour`: six hexadecimal digits, "RRGGBB".
    template <class... A>
    static void LogByColor(LogTAG tag, std::string_view colour, const A&... args) {
        tagged(tag, colour, args...);
    }

    template <class... A>
    static void LangLog(const A&... a) {
        tagged(LogTAG::Lang, {}, a...);
    }
    template <class... A>
    static void IAPLog(const A&... a) {
        tagged(LogTAG::IAP, {}, a...);
    }
    template <class... A>
    static void UILog(const A&... a) {
        tagged(LogTAG::UI, {}, a...);
    }
    template <class... A>
    static void NetLog(const A&... a) {
        tagged(LogTAG::NetWork, "D95BA5", a...);
    }
    template <class... A>
    static void AssetBundleLog(const A&... a) {
        tagged(LogTAG::AssetBundles, {}, a...);
    }
    template <class... A>
    static void AudioLog(const A&... a) {
        tagged(LogTAG::Audio, {}, a...);
    }
    template <class... A>
    static void GameModelLog(const A&... a) {
        tagged(LogTAG::GameModel, {}, a...);
    }
    template <class... A>
    static void DownloadLog(const A&... a) {
        tagged(LogTAG::Download, {}, a...);
    }
    template <class... A>
    static void EffectLog(const A&... a) {
        tagged(LogTAG::Effect, {}, a...);
    }
    template <class... A>
    static void ReportLog(const A&... a) {
        tagged(LogTAG::Report, "00FF00", a...);
    }
    template <class... A>
    static void SDKLog(const A&... a) {
        tagged(LogTAG::SDK, {}, a...);
    }
    template <class... A>
    static void AdsLog(const A&... a) {
        tagged(LogTAG::Ads, {}, a...);
    }
    template <class... A>
    static void FrameworkLog(const A&... a) {
        tagged(LogTAG::GFDefault, {}, a...);
    }

    // No head and no tag filter, only the switch.
    template <class... A>
    static void LogProcedure(const A&... a) {
        if (IsShowLog()) writeMarked("<color=#4688BC>[Fsm:]", ObjectsToString(a...));
    }
    template <class... A>
    static void Sys(const A&... a) {
        if (IsShowLog()) writeMarked("<color=#FF8000>[SYS:]", ObjectsToString(a...));
    }

    template <class... A>
    static void Warning(const A&... a) {
        if (IsShowLog()) writeWarning(ObjectsToString(a...));
    }
    template <class... A>
    static void Error(const A&... a) {
        writeError(ObjectsToString(a...));
    }

    // Writes "开启日志" / "关闭日志" to the engine log, then sets the switch.
    static void SetIsShowLog(bool on);
    static bool IsShowLog();
    static void ActiveLogTag(LogTAG mask);
    static LogTAG ActiveTags();
    // Whether an information line of this tag is written now.
    static bool Shows(LogTAG tag);

    // The argument text: each argument's text form, ", " between two.
    template <class... A>
    static std::string ObjectsToString(const A&... args) {
        std::string out;
        appendJoined(out, args...);
        return out;
    }
    template <class... A>
    static std::string ObjectsToStringWithPrefix(std::string_view prefix, const A&... args) {
        std::string out(prefix);
        appendJoined(out, args...);
        return out;
    }

    // "[HH:mm:ss:fff-frame]" for now.
    static std::string Head();
    // Six uppercase hexadecimal digits of red, green, blue (each clamped to 0..1, rounded).
    static std::string ColorHex(eng::Color colour);

    // Tests fix the clock the head reads; an empty function restores the system clock.
    static void SetClock(std::function<std::chrono::system_clock::time_point()> now);

private:
    template <class... A>
    static void tagged(LogTAG tag, std::string_view colour, const A&... args) {
        if (!Shows(tag)) return;
        std::string line = taggedStart(tag, colour);
        appendJoined(line, args...);
        writeTagged(std::move(line), !colour.empty());
    }
    template <class First, class... Rest>
    static void appendJoined(std::string& out, const First& first, const Rest&... rest) {
        appendText(out, first);
        ((out += ", ", appendText(out, rest)), ...);
    }
    static void appendJoined(std::string&) {}

    static std::string taggedStart(LogTAG tag, std::string_view colour);
    static void writeTagged(std::string line, bool coloured);
    static void writeMarked(std::string_view mark, const std::string& text);
    static void writeWarning(const std::string& text);
    static void writeError(const std::string& text);
};

}  // namespace gf
