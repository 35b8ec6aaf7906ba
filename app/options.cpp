/*
 * Turns the argument list into an Options value in one left-to-right pass, starting from the
 * defaults in the struct. Options that take a value consume the following argument through shared
 * helpers, which also write the error text. The first bad argument ends the parse with nullopt, so
 * a half-filled Options never reaches the caller. Parsing starts at index 0, so the caller must
 * leave the program name out of args. A repeated option overwrites its earlier value.
 */
#include "app/options.h"

#include <charconv>
#include <type_traits>

namespace app {

namespace {
template <class T>
bool number(const std::string& text, T& out) {
    // from_chars stops at the first character that does not fit, so the end pointer is compared
    // too: "12x" parses 12 but is refused. Empty text, a leading space or plus sign and a value
    // out of T's range also fail.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

// The text is written by hand, apart from the branches in parseOptions, so a new option has to be
// added in both places.
std::string usage() {
    return "usage: milktea [--headless] [--frames N] [--seed N] [--data-dir DIR] [--content-dir "
           "DIR]\n"
           "               [--window WxH] [--renderer auto|gpu|software] [--notch PX]\n"
           "               [--screenshot PATH] [--screenshot-frame N]\n"
           "               [--device-profile FILE] [--demo "
           "motion|ui|confirm|kit|fx|rating|purchase]\n"
           "               [--demo videobtn]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference to this element, so error texts still name the option after value() has
        // moved i on.
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, even if it begins with dashes, and the loop
            // then skips it.
            out = args[++i];
            return true;
        };
        std::string v;
        auto numberOf = [&](auto& out, bool nonNegative) {
            if (!value(v)) return false;
            bool ok = number(v, out);
            // decltype(out) is a reference type, hence the decay. Unsigned targets skip the sign
            // check, since from_chars already refuses a minus sign for them.
            if constexpr (std::is_signed_v<std::decay_t<decltype(out)>>)
                ok = ok && !(nonNegative && out < 0);
            if (!ok) {
                error = "bad value for " + a + ": " + v;
                return false;
            }
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!numberOf(o.frames, true)) return std::nullopt;
        } else if (a == "--seed") {
            if (!numberOf(o.seed, false)) return std::nullopt;
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--device-profile") {
            if (!value(o.deviceProfile)) return std::nullopt;
        } else if (a == "--demo") {
            if (!value(o.demo)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--screenshot-frame") {
            if (!numberOf(o.screenshotFrame, true)) return std::nullopt;
        } else if (a == "--notch") {
            if (!numberOf(o.notch, true)) return std::nullopt;
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            if (v == "auto") {
                o.renderer = eng::WindowRenderer::Auto;
            } else if (v == "gpu") {
                o.renderer = eng::WindowRenderer::Gpu;
            } else if (v == "software") {
                o.renderer = eng::WindowRenderer::Software;
            } else {
                error = "bad --renderer (expected auto, gpu or software): " + v;
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // "540x960" splits at index 3 into "540" and "960". A second x, as in "540x960x2",
            // stays in the height text and fails there.
            auto x = v.find('x');
            if (x == std::string::npos || !number(v.substr(0, x), o.width) ||
                !number(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64) {
                error = "bad --window (expected WxH, for example 540x960)";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
